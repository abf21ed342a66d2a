-- Sizes, masses and inertias are held to what the physics integrates: a size too large for the world,
-- or too large for the spin the object has, is refused as a non-finite one is, and a tiny one can be
-- undone in one step; subnormal masses and inertias are taken as NaN is; a large heavy object turns
-- under a torque. No body, and no crate
-- beside one, is NaN after a step. A torque that spins an object past what the world integrates
-- gets it stopped, with one console line naming it, as does a size change that carries a spin into a
-- speed past the top one.
loadScript("Data/testlib/check.lua")

check.floor(60)

local function values(o, key) return check.pack(getObjectInfo(o, key)) end
local function finite(o, what)
  for _, key in ipairs({QVX7_POSITION, QVX7_VELOCITY, QVX7_OMEGA, QVX7_MATRIX, QVX7_BOUNDS}) do
    local v = values(o, key)
    for i = 1, v.n do check.that(v[i] == v[i] and math.abs(v[i]) < math.huge, what .. ": finite, key " .. key .. " [" .. i .. "]") end
  end
end
local function crate(x)
  local o = make(qvx7_object, "crate")
  setObjectInfo(o, QVX7_POSITION, x, 0, 0)
  setObjectInfo(o, QVX7_GRAVITY, 1)
  return o
end

-- The two doors to an object's place and size: the script's setter and the editor's info text, which
-- keeps the object's turn.
local function textOf(o, place, size)
  local name = getObjectInfo(o, QVX7_NAME)
  local line = function(v) return string.format("%.9g,%.9g,%.9g\n", v[1], v[2], v[3]) end
  qvx7_SetObjectInfo_2s(name, name .. "\n" .. line(place) .. line(values(o, QVX7_ROTATION)) .. line(size))
end
local doors = {
  {"setObjectInfo", function(o, percent) setObjectInfo(o, QVX7_SIZE, percent, percent, percent) end,
   function(o, x, y, z) setObjectInfo(o, QVX7_POSITION, x, y, z) end},
  {"the info text", function(o, percent) textOf(o, values(o, QVX7_POSITION), {percent, percent, percent}) end,
   function(o, x, y, z) textOf(o, {x, y, z}, values(o, QVX7_SIZE)) end},
}

-- A spin taken at the crate's size, then sizes the spin or the world cannot hold: the size stays.
-- Rows: what, the spin about y, the size in percent, whether it is taken.
local rows = {
  {"100 times larger, spinning", 7e5, 10000, false},
  {"a million units across", 0, 1e8, false},
  {"3.4e38 percent", 0, 3.4e38, false},
  {"100 times larger, at rest", 0, 10000, true},
}
for _, door in ipairs(doors) do
  local through, setSize = door[1], door[2]
  for i, row in ipairs(rows) do
    local what, spin, percent, taken = unpack(row)
    what = what .. " through " .. through
    local x = 150 * i - 400
    local o, still = crate(x), crate(x + 1.5)
    setObjectInfo(o, QVX7_OMEGA, 0, spin, 0)
    check.eq(select(2, getObjectInfo(o, QVX7_OMEGA)), spin, what .. ": the spin is taken")
    setSize(o, percent)
    check.values(values(o, QVX7_SIZE), taken and {percent, percent, percent} or {100, 100, 100}, what .. ": size")
    setObjectInfo(o, QVX7_BODY_SHAPE, 0)  -- the collision rebuilt for the size the object has now
    newtonPass(0.05)
    finite(o, what)
    finite(still, what .. ", the crate beside it")
    delete(qvx7_object, still)
    delete(qvx7_object, o)
  end
end

-- A crate shrunk to a tiny size is given its whole size back in one step through either door; a size
-- whose factor is not a normal float is refused. Rows: what, the size in percent, whether it is taken.
local tinySizes = {
  {"a thousandth of a percent", 1e-3, true},
  {"a millionth of a percent", 1e-6, true},
  {"1e-30 percent", 1e-30, true},
  {"1e-37 percent (a subnormal factor)", 1e-37, false},
  {"1e-40 percent", 1e-40, false},
}
for _, door in ipairs(doors) do
  for _, row in ipairs(tinySizes) do
    local what, percent, taken = unpack(row)
    what = what .. " through " .. door[1]
    local o = crate(0)
    local before = values(o, QVX7_BOUNDS)
    door[2](o, percent)
    local size = values(o, QVX7_SIZE)[1]
    if taken then check.that(math.abs(size - percent) <= percent * 1e-5, what .. ": the size is taken: " .. size)
    else check.eq(size, 100, what .. ": the size stays") end
    door[2](o, 100)
    check.values(values(o, QVX7_SIZE), {100, 100, 100}, what .. ": back to 100 percent")
    local after = values(o, QVX7_BOUNDS)
    check.that(check.near(after[2] - after[1], before[2] - before[1]), what .. ": as wide as before: " .. (after[2] - after[1]))
    delete(qvx7_object, o)
  end
end

-- A place beyond the world's reach stays out of it through either door.
for _, door in ipairs(doors) do
  local o = crate(0)
  for _, far in ipairs({1e7, -3e38}) do
    door[3](o, 0, far, 0)
    check.values(values(o, QVX7_POSITION), {0, 0, 0}, "placed at " .. far .. " through " .. door[1])
  end
  delete(qvx7_object, o)
end

-- A collision scale is held by the same limit.
local o = crate(0)
setObjectInfo(o, QVX7_OMEGA, 0, 7e5, 0)
setObjectInfo(o, QVX7_COLLISION_SCALE, 100, 100, 100)
check.values(values(o, QVX7_COLLISION_SCALE), {1, 1, 1}, "a collision scale too large for the spin")
delete(qvx7_object, o)

-- A size change carries a spinning crate's motion to its new centre of mass (the spin times the shift
-- of the centre): carried within the top speed it is kept; carried past it the crate is stopped where it
-- is with one console line naming it, before any pass, instead of flying off. Rows: the case, the speed
-- on y before, whether it is stopped; the spin is 1e5 about x, the size 200 percent.
for i, row in ipairs({{"at rest", 0, false}, {"near the top speed", -6.5e5, true}}) do
  local what, speed, stopped = unpack(row)
  what = "a spinning crate sized up, " .. what
  local o = crate(-60 - 5 * i)
  setObjectInfo(o, QVX7_GRAVITY, 0)
  setObjectInfo(o, QVX7_POSITION, -60 - 5 * i, 5, 0)
  setObjectInfo(o, QVX7_VELOCITY, 0, speed, 0)
  setObjectInfo(o, QVX7_OMEGA, 1e5, 0, 0)
  check.values(values(o, QVX7_VELOCITY), {0, speed, 0}, what .. ": the speed is taken")
  local place, name, lines, console = values(o, QVX7_POSITION), getObjectInfo(o, QVX7_NAME), {}, print
  print = function(text) if text:find('"' .. name .. '"', 1, true) then lines[#lines + 1] = text end end
  setObjectInfo(o, QVX7_SIZE, 200, 200, 200)
  print = console
  check.values(values(o, QVX7_SIZE), {200, 200, 200}, what .. ": the size is taken")
  check.eq(#lines, stopped and 1 or 0, what .. ": console lines naming it")
  check.values(values(o, QVX7_POSITION), {place[1], place[2], place[3]}, what .. ": where it was")
  local v, w = values(o, QVX7_VELOCITY), values(o, QVX7_OMEGA)
  if stopped then
    check.values(v, {0, 0, 0}, what .. ": stopped")
    check.values(w, {0, 0, 0}, what .. ": no spin")
  else
    check.that(v[2] ~= speed or v[3] ~= 0, what .. ": the spin carried into motion")
    check.eq(w[1], 1e5, what .. ": the spin kept")
  end
  newtonPass(0.05)
  finite(o, what)
  delete(qvx7_object, o)
end

-- Subnormal masses and inertias: nothing is NaN after a step; a subnormal mass leaves the body
-- fixed, as NaN does.
for i, weight in ipairs({{1e-40, 1, 1, 1}, {1e-45, 1, 1, 1}, {1, 1e-40, 1e-40, 1e-40}, {1, 1e-45, 1e-45, 1e-45}}) do
  local o = crate(20 + 3 * i)
  setObjectInfo(o, QVX7_POSITION, 20 + 3 * i, 5, 0)
  setObjectInfo(o, QVX7_WEIGHT, unpack(weight))
  setObjectInfo(o, QVX7_VELOCITY, 1, 0, 0)
  setObjectInfo(o, QVX7_OMEGA, 0, 1, 0)
  newtonPass(0.05)
  finite(o, "weight " .. weight[1] .. ", " .. weight[2])
  delete(qvx7_object, o)
end

-- What a body reads back is never subnormal: a pass turns a tiny normal spin into subnormal matrix
-- elements, and damps a tiny speed below the smallest normal float; a subnormal speed or spin given
-- reads back as 0. Rows: the case, the velocity, the spin.
local tinyMotions = {
  {"a spin of 2e-37 about z", {0, 0, 0}, {0, 0, 2e-37}},
  {"a spin of 2e-37 about x", {0, 0, 0}, {2e-37, 0, 0}},
  {"tiny speeds and spins", {1e-30, 2e-37, 1.5e-38}, {1e-30, 2e-37, 1.5e-38}},
  {"a subnormal speed and spin", {1e-40, 0, 0}, {0, 1e-40, 0}},
}
local function normalOrZero(o, what)
  for _, key in ipairs({QVX7_MATRIX, QVX7_POSITION, QVX7_VELOCITY, QVX7_OMEGA}) do
    local v = values(o, key)
    for i = 1, v.n do
      check.that(v[i] == 0 or math.abs(v[i]) >= 1.17549435e-38, what .. ": key " .. key .. " [" .. i .. "] is " .. string.format("%.9g", v[i]))
    end
  end
end
for i, row in ipairs(tinyMotions) do
  local what, velocity, spin = unpack(row)
  local o = crate(-100 - 5 * i)
  setObjectInfo(o, QVX7_GRAVITY, 0)
  setObjectInfo(o, QVX7_POSITION, -100 - 5 * i, 50, 0)
  setObjectInfo(o, QVX7_VELOCITY, unpack(velocity))
  setObjectInfo(o, QVX7_OMEGA, unpack(spin))
  normalOrZero(o, what .. ", as given")
  for pass = 1, 30 do
    newtonPass(0.05)
    normalOrZero(o, what .. ", pass " .. pass)
  end
  delete(qvx7_object, o)
end

-- A ship 200 x 20 x 40 of mass 1e7, its inertia that of its box, turns under a torque.
local ship = crate(0)
setObjectInfo(ship, QVX7_GRAVITY, 0)
setObjectInfo(ship, QVX7_POSITION, 0, 100, 0)
local size = values(ship, QVX7_BOUNDS)
local w, h, d = size[2] - size[1], size[4] - size[3], size[6] - size[5]
setObjectInfo(ship, QVX7_SIZE, 100 * 200 / w, 100 * 20 / h, 100 * 40 / d)
local mass = 1e7
local iy = mass * 0.7 * (200 * 200 + 40 * 40) / 12
setObjectInfo(ship, QVX7_WEIGHT, mass, mass * 0.7 * (20 * 20 + 40 * 40) / 12, iy, mass * 0.7 * (200 * 200 + 20 * 20) / 12)
setObjectInfo(ship, QVX7_TORQUE, 0, iy, 0)
newtonPass(0.5)
local spin = select(2, getObjectInfo(ship, QVX7_OMEGA))
check.that(spin > 0.3, "the ship turns under the torque: " .. spin)
finite(ship, "the ship")

-- A weight or inertia the body does not take acts as 0 and says so, naming the object: a box's
-- inertias for a body 2000 units long of 1e7 kg pass what the physics' gyroscopic solve holds.
-- Rows: the case, the body's length, mass and the lines expected.
for _, row in ipairs({
  {"a ship 200 long of 1e7 kg", 200, 1e7, 0},
  {"a ship 2000 long of 1e7 kg", 2000, 1e7, 1},
  {"a mass below 0", 2, -5, 1},
}) do
  local o, l, m = crate(40), row[2], row[3]
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = tostring(text) end
  setObjectInfo(o, QVX7_WEIGHT, m, m * (l * l / 100 + l * l / 25) / 12, m * (l * l + l * l / 25) / 12,
                m * (l * l + l * l / 100) / 12)
  print = console
  local name = '"' .. getObjectInfo(o, QVX7_NAME) .. '"'
  check.that(#lines == row[4] and (row[4] == 0 or lines[1]:find(name, 1, true)),
             row[1] .. ": " .. row[4] .. " lines naming " .. name .. " expected, got " .. table.concat(lines, " | "))
  delete(qvx7_object, o)
end

-- A torque taken keeps acting however the body turns: it is held by what the body's lightest axis
-- takes, so one that only a heavy axis would take is refused in every turn, rather than taken and
-- then skipped with no word once the body turns a light axis to it. Rows: the case, the torque about
-- y as a share of the largest the light axis takes in a sub-step of 0.05 s, whether it spins the body.
local turnRows = {
  {"within what the light axis takes", 0.1, true},
  {"just past it", 2, false},
  {"far past it, within what the heavy axis takes", 1000, false},
}
for _, row in ipairs(turnRows) do
  local what, share, spins = unpack(row)
  local long = crate(-60)
  setObjectInfo(long, QVX7_GRAVITY, 0)
  setObjectInfo(long, QVX7_POSITION, -60, 10, 0)
  setObjectInfo(long, QVX7_WEIGHT, 1, 1, 1e4, 1)
  local low, high = 1e-3, 1e9
  for _ = 1, 60 do
    local mid = (low + high) / 2
    setObjectInfo(long, QVX7_OMEGA, 0, 0, 0)
    setObjectInfo(long, QVX7_OMEGA, mid, 0, 0)
    if getObjectInfo(long, QVX7_OMEGA) > 0 then low = mid else high = mid end
  end
  setObjectInfo(long, QVX7_OMEGA, 0, 0, 0)
  setObjectInfo(long, QVX7_TORQUE, 0, share * low / 0.05, 0)
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  local spun = {}
  for _, turn in ipairs({{0, 0, 0}, {0, 0, 90}}) do
    setObjectInfo(long, QVX7_ROTATION, unpack(turn))
    setObjectInfo(long, QVX7_OMEGA, 0, 0, 0)
    setObjectInfo(long, QVX7_VELOCITY, 0, 0, 0)
    newtonPass(0.02)
    local spin = values(long, QVX7_OMEGA)
    spun[#spun + 1] = math.abs(spin[1]) + math.abs(spin[2]) + math.abs(spin[3]) > 0
    check.eq(spun[#spun], spins, what .. ": the torque spins the body turned by " .. turn[3])
  end
  check.eq(spun[2], spun[1], what .. ": the torque acts after the turn as before it")
  print = console
  check.eq(#lines, 0, what .. ": no console line")
  delete(qvx7_object, long)
end

-- The largest spin the crate takes, then the torque that adds 0.9 of it in a sub-step of 0.05 s: in
-- the slices of 0.017 s of newtonPass the fourth would pass it, and puts the crate back and stops it
-- instead.
local spinner = crate(-30)
setObjectInfo(spinner, QVX7_GRAVITY, 0)
setObjectInfo(spinner, QVX7_POSITION, -30, 10, 0)
local low, high = 1, 1e9
for _ = 1, 60 do
  local mid = (low + high) / 2
  setObjectInfo(spinner, QVX7_OMEGA, 0, 0, 0)
  setObjectInfo(spinner, QVX7_OMEGA, 0, mid, 0)
  if select(2, getObjectInfo(spinner, QVX7_OMEGA)) > 0 then low = mid else high = mid end
end
setObjectInfo(spinner, QVX7_OMEGA, 0, 0, 0)
local iyy = select(3, getObjectInfo(spinner, QVX7_WEIGHT))
setObjectInfo(spinner, QVX7_TORQUE, 0, 0.9 * low * iyy / 0.05, 0)
local lines, console = {}, print
print = function(text) lines[#lines + 1] = text end
newtonPass(0.068)
print = console
local name = getObjectInfo(spinner, QVX7_NAME)
check.eq(#lines, 1, "one console line")
check.that(lines[1] and lines[1]:find('"' .. name .. '"', 1, true), "it names the object: " .. tostring(lines[1]))
check.eq(select(2, getObjectInfo(spinner, QVX7_OMEGA)), 0, "the crate is stopped")
finite(spinner, "the crate spun too fast")
-- It keeps its torque, but stopped it sleeps: it is not stopped again at every update.
lines = {}
print = function(text) lines[#lines + 1] = text end
newtonPass(0.5)
print = console
check.eq(#lines, 0, "no further console line")


-- The force and gravity factor kept on an object are read back as set: one that is not finite is
-- refused and the old one stays.
local kept = crate(40)
setObjectInfo(kept, QVX7_FORCE, 1, 2, 3)
setObjectInfo(kept, QVX7_GRAVITY, 0.5)
for _, bad in ipairs({0/0, 1/0, -1/0, 1e39}) do
  setObjectInfo(kept, QVX7_FORCE, bad, 0, 0)
  setObjectInfo(kept, QVX7_GRAVITY, bad)
  check.values(values(kept, QVX7_FORCE), {1, 2, 3}, "force " .. tostring(bad))
  check.eq(getObjectInfo(kept, QVX7_GRAVITY), 0.5, "gravity " .. tostring(bad))
end
-- A finite force past what the body takes in a sub-step is refused too: the force read back is the
-- one that acts on the body.
for _, far in ipairs({1e30, -3e38}) do
  setObjectInfo(kept, QVX7_FORCE, 0, far, 0)
  check.values(values(kept, QVX7_FORCE), {1, 2, 3}, "force " .. far)
end
-- So is a gravity factor whose pull the body would not take; a subnormal one is read as none, as every
-- setter reads a subnormal. Rows: the case, the factor, whether it is taken, and what is read back
-- when that is not the factor.
local gravityRows = {
  {"a pull past what the body takes", 1e30, false},
  {"the same upwards", -1e30, false},
  {"near the largest float", 3e38, false},
  {"a subnormal, read as none", 1e-40, true, 0},
  {"none", 0, true},
  {"a large pull the body takes", 1e5, true},
}
for _, row in ipairs(gravityRows) do
  local what, factor, taken, readBack = unpack(row)
  setObjectInfo(kept, QVX7_GRAVITY, 0.5)
  setObjectInfo(kept, QVX7_GRAVITY, factor)
  check.eq(getObjectInfo(kept, QVX7_GRAVITY), taken and (readBack or factor) or 0.5, "gravity " .. what)
end
-- A new mass that no longer takes the object's own force or torque, or its gravity factor's pull,
-- sets that one to 0, with one console line, as it does a tyre's torque: the force and factor read
-- back are the ones that act, and a torque kept spins the body (a script does not read it). A fixed
-- body (no mass) takes any pull, so the pull is met by the mass given after it. Rows: the case, the
-- force, the torque, the weight given, the force and the torque kept after it, and, for a factor set
-- while the body is fixed, the factor and the one kept.
local massRows = {
  {"a heavier body keeps both", {1, 2, 3}, {0, 1, 0}, {10, 10, 10, 10}, {1, 2, 3}, {0, 1, 0}},
  {"a light mass takes neither", {1, 2, 3}, {0, 1, 0}, {1e-30, 1e-30, 1e-30, 1e-30}, {0, 0, 0}, {0, 0, 0}},
  {"a light mass drops the force", {1000, 0, 0}, {0, 0.001, 0}, {1e-6, 1, 1, 1}, {0, 0, 0}, {0, 0.001, 0}},
  {"a small inertia drops the torque", {0, 1, 0}, {0, 1000, 0}, {1, 1e-9, 1e-9, 1e-9}, {0, 1, 0}, {0, 0, 0}},
  {"a mass drops a pull past it, not the force", {1, 2, 3}, {0, 1, 0}, {10, 10, 10, 10}, {1, 2, 3}, {0, 1, 0}, {2^100, 0}},
  {"a mass drops a pull past it upwards", {0, 0, 0}, {0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {-2^100, 0}},
  {"a mass keeps a pull it takes", {1, 2, 3}, {0, 1, 0}, {10, 10, 10, 10}, {1, 2, 3}, {0, 1, 0}, {2, 2}},
}
for _, row in ipairs(massRows) do
  local what, force, torque, weight, forceRead, torqueRead, pull = unpack(row)
  local pushed = crate(60)
  setObjectInfo(pushed, QVX7_GRAVITY, 0)
  setObjectInfo(pushed, QVX7_POSITION, 60, 50, 0)
  if pull then
    setObjectInfo(pushed, QVX7_WEIGHT, 0, 0, 0, 0)
    setObjectInfo(pushed, QVX7_GRAVITY, pull[1])
    check.eq(getObjectInfo(pushed, QVX7_GRAVITY), pull[1], what .. ": the fixed body takes the factor")
  end
  setObjectInfo(pushed, QVX7_FORCE, unpack(force))
  setObjectInfo(pushed, QVX7_TORQUE, unpack(torque))
  check.values(values(pushed, QVX7_FORCE), force, what .. ": the force is taken first")
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  setObjectInfo(pushed, QVX7_WEIGHT, unpack(weight))
  print = console
  check.values(values(pushed, QVX7_WEIGHT), weight, what .. ": the weight is taken")
  check.values(values(pushed, QVX7_FORCE), forceRead, what .. ": the force read back")
  if pull then check.eq(getObjectInfo(pushed, QVX7_GRAVITY), pull[2], what .. ": the factor read back") end
  local dropped = forceRead[1] ~= force[1] or forceRead[2] ~= force[2] or torqueRead[2] ~= torque[2] or
    (pull and pull[2] ~= pull[1])
  check.eq(#lines, dropped and 1 or 0, what .. ": console lines")
  newtonPass(0.05)
  finite(pushed, what)
  check.eq(select(2, getObjectInfo(pushed, QVX7_OMEGA)) > 0, torqueRead[2] > 0, what .. ": the torque spins the body")
  delete(qvx7_object, pushed)
end

-- The large one taken acts: the crate falls.
setObjectInfo(kept, QVX7_POSITION, 40, 50, 0)
local high = select(2, getObjectInfo(kept, QVX7_POSITION))
newtonPass(0.02)
check.that(select(2, getObjectInfo(kept, QVX7_POSITION)) < high, "a gravity factor of 1e5 pulls the crate down")
delete(qvx7_object, kept)

-- A mass or inertia that is not finite, or not a positive normal float, leaves the body fixed (or not
-- turning about that axis), as 0 does, and reads back as 0.
for _, bad in ipairs({0/0, 1/0, -1/0, 1e39, -5, -1000001, 1e-40, 1.4e-45}) do
  local held = crate(40)
  setObjectInfo(held, QVX7_POSITION, 40, 5, 0)
  setObjectInfo(held, QVX7_WEIGHT, bad, 2, bad, 2)
  local weight = values(held, QVX7_WEIGHT)
  check.values(weight, {0, 2, 0, 2}, "weight " .. tostring(bad))
  check.that(weight[1] == 0 and weight[3] == 0, "weight " .. tostring(bad) .. ": read back as exactly 0, not " .. tostring(weight[1]))
  local _, y = getObjectInfo(held, QVX7_POSITION)
  newtonPass(0.1)
  check.eq(select(2, getObjectInfo(held, QVX7_POSITION)), y, "a crate of mass " .. tostring(bad) .. " stays")
  delete(qvx7_object, held)
end

-- A model whose one vertex lies far past the world's limits (finite, so the file reads): wider than any
-- body (3e38 file units), it is not loaded, with a console line naming the file; within that (1e8, a
-- model 1.5e5 wide) its body falls like a crate's and is never stopped, where its centre held beyond
-- the limits had it put back at every update, one console line each.
local root = os.getenv("QVX7_APP_FOLDER")
local source = io.open(root .. "Data/WTF/crate.wtf", "rb"):read("*a")
for i, row in ipairs({{"3e38", false}, {"1e8", true}}) do
  local far, loads = row[1], row[2]
  local text, found = source:gsub("660%.000000,660%.000000,660%.000000,0", far .. "," .. far .. ",660.000000,0", 1)
  check.eq(found, 1, "the crate's corner vertex")
  local file = io.open(root .. "Data/WTF/far" .. i .. ".wtf", "wb")
  file:write(text)
  file:close()
  local lines, console = {}, print
  print = function(text) if tostring(text):find("far" .. i, 1, true) then lines[#lines + 1] = tostring(text) end end
  local reaching = make(qvx7_object, "far" .. i)
  local notLoaded = false
  for _, line in ipairs(lines) do notLoaded = notLoaded or line:find("Not loaded", 1, true) ~= nil end
  print = console
  check.eq(notLoaded, not loads, "vertex at " .. far .. ": a console line says the file is not loaded")
  if loads then
    setObjectInfo(reaching, QVX7_POSITION, 60 + 5 * i, 5, 0)
    setObjectInfo(reaching, QVX7_GRAVITY, 1)
    lines = {}
    print = function(text) if tostring(text):find("far" .. i, 1, true) then lines[#lines + 1] = tostring(text) end end
    newtonPass(0.5)
    print = console
    check.eq(#lines, 0, "vertex at " .. far .. ": no console line names it")
    local _, y = getObjectInfo(reaching, QVX7_POSITION)
    check.that(y < 4, "vertex at " .. far .. ": it falls, at " .. y)
    finite(reaching, "vertex at " .. far)
    delete(qvx7_object, reaching)
  else
    check.that(not reaching or reaching == 0, "vertex at " .. far .. ": no object made")
  end
end

-- A joint's pivot is held to where a body may be placed: one far beyond the world is refused, and the
-- crate, given a velocity and a spin, falls free instead of being flung or stopped at every step.
-- Rows: the joint type, the pivot height, whether the joint holds the crate.
for _, row in ipairs({
  {"ball", 0, 3, true}, {"hinge", QVX7_HINGE, 3, true},
  {"ball", 0, 1e7, false}, {"hinge", QVX7_HINGE, 1e13, false}, {"hinge", QVX7_HINGE, 1e15, false},
  {"slider", QVX7_SLIDER, 2147483648, false}, {"hinge", QVX7_HINGE, 1e18, false},
}) do
  local what, kind, height, holds = unpack(row)
  what = what .. " pivot at height " .. height
  local o = crate(60)
  setObjectInfo(o, QVX7_POSITION, 60, 3, 0)
  make(qvx7_joint, o, 0, kind, 60, height, 0, 1, 0, 0)
  setObjectInfo(o, QVX7_VELOCITY, 0, 4, 0)
  setObjectInfo(o, QVX7_OMEGA, 1, 2, 3)
  local name, lines, console = getObjectInfo(o, QVX7_NAME), {}, print
  print = function(text) if text:find('"' .. name .. '"', 1, true) then lines[#lines + 1] = text end end
  newtonPass(2)
  print = console
  check.eq(#lines, 0, what .. ": no console line naming the crate " .. tostring(lines[1]))
  local x, y = getObjectInfo(o, QVX7_POSITION)
  if holds then
    check.that(math.abs(x - 60) < 0.1 and math.abs(y - 3) < 0.1, what .. ": held at the pivot, " .. x .. ", " .. y)
  else
    check.that(y < 1.5, what .. ": fallen free, y " .. y)
  end
  finite(o, what)
  delete(qvx7_object, o)
end

-- A tyre's torque is held to what the car's mass takes with every tyre driving: a larger one is
-- refused with a console line and the old one stays; one taken that a lighter car no longer takes
-- is set to 0 when the mass changes, with one console line, so it neither drives the car nor stops
-- it; a mass that still takes the torques leaves them and says nothing.
local car = make(qvx7_object, "car")
setObjectInfo(car, QVX7_POSITION, -50, 1, 30)
setObjectInfo(car, QVX7_VEHICLE, true)
local tyre = get(qvx7_bone, car, "RightRearWheel")
local carName, lines, console = getObjectInfo(car, QVX7_NAME), {}, print
for _, row in ipairs({{0.25, 0.25}, {1e20, 0.25}, {-3.4e38, 0.25}, {1e6, 1e6}}) do
  local torque, kept = unpack(row)
  lines = {}
  print = function(text) lines[#lines + 1] = text end
  setBoneInfo(tyre, QVX7_TORQUE, torque)
  print = console
  check.eq(getBoneInfo(tyre, QVX7_TORQUE), kept, "tyre torque " .. torque)
  check.eq(#lines, kept == torque and 0 or 1, "tyre torque " .. torque .. ": console lines")
end
for _, name in ipairs({"RightFrontWheel", "LeftFrontWheel", "LeftRearWheel"}) do
  setBoneInfo(get(qvx7_bone, car, name), QVX7_TORQUE, 1e6)
end
local function weigh(mass)
  lines = {}
  print = function(text) lines[#lines + 1] = text end
  setObjectInfo(car, QVX7_WEIGHT, mass, mass, mass, mass)
  print = console
end
local function torques()
  local t = {}
  for _, name in ipairs({"RightFrontWheel", "LeftFrontWheel", "RightRearWheel", "LeftRearWheel"}) do
    t[#t + 1] = getBoneInfo(get(qvx7_bone, car, name), QVX7_TORQUE)
  end
  return table.concat(t, ",")
end
weigh(getObjectInfo(car, QVX7_WEIGHT) * 2)
check.eq(torques(), "1000000,1000000,1000000,1000000", "a heavier car keeps its tyres' torque")
check.eq(#lines, 0, "a heavier car: no console line")
weigh(1e-3)
check.eq(torques(), "0,0,0,0", "a car too light for its tyres' torque has it set to 0")
check.eq(#lines, 1, "a car too light for its tyres' torque: one console line")
lines = {}
print = function(text) if text:find('"' .. carName .. '"', 1, true) then lines[#lines + 1] = text end end
newtonPass(1)
print = console
check.eq(#lines, 0, "a car too light for its tyres' torque is not stopped: " .. tostring(lines[1]))
local _, _, z = getObjectInfo(car, QVX7_POSITION)
check.that(math.abs(z - 30) < 5, "nor driven by them: z " .. z)
finite(car, "the light car")
delete(qvx7_object, car)

check.finish()
