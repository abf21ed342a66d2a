-- Particle systems and sound emitters through the game-script functions: make, get and delete, the
-- emitter properties, the start and its amounts, single particles, handles that name nothing, and
-- names kept whole and borne once per kind (with groups).
loadScript("Data/testlib/check.lua")

local folder = os.getenv("QVX7_APP_FOLDER")
local function write(name, text)
  local file = io.open(folder .. name, "wb")
  file:write(text)
  file:close()
end
local function near(a, b) return type(a) == "number" and math.abs(a - b) < 1e-4 end
local function info(...) return check.pack(getParticle_emitterInfo(...)) end

write("Data/sparks.txt", "amount=10\nlife=2\narea=3\nsize=0.5\n")
check.eq(make(qvx7_particle_emitter, "sparks", "Data/missing.txt"), nil, "a missing definition file makes nothing")
local sparks = make(qvx7_particle_emitter, "sparks", "Data/sparks.txt")
check.eq(type(sparks), "userdata", "a handle")
check.eq(get(qvx7_particle_emitter, "sparks"), sparks, "found by name")
check.eq(get(qvx7_particle_emitter, "nothing"), nil, "no system of that name")
check.eq(getParticle_emitterInfo(sparks, QVX7_AMOUNT), 10, "the file's amount")
check.eq(getParticle_emitterInfo(sparks, QVX7_COLL), true, "a new system collides, as a new object does")

-- Rows: key, values set, values read back.
local rows = {
  {QVX7_POSITION, {1, 2, 3}, {1, 2, 3}},
  {QVX7_ROTATION, {0, 400, 0}, {0, 40, 0}},
  {QVX7_TORQUE, {1, 2, 3}, {1, 2, 3}},
  {QVX7_SIZE, {2}, {2}},
  {QVX7_FADE, {0.25}, {0.25}},
  {QVX7_EMISSION_RATE, {0.5}, {0.5}},
  {QVX7_AREA, {4}, {4}},
  {QVX7_SIZE_VARIANCE, {20}, {20}},
  {QVX7_WEIGHT, {0.3}, {0.3}},
  {QVX7_VELOCITY, {0, 1, 0}, {0, 1, 0}},
  {QVX7_FORCE, {0, -1, 0}, {0, -1, 0}},
  {QVX7_SPEED, {0}, {1}},                   -- a speed of 0 is taken as 1
  {QVX7_LIFE, {2}, {2}},                    -- the seconds given, whatever the interval and amount
  {QVX7_MOVE, {true, 15}, {true, 15}},
  {QVX7_MOVE, {false, 99}, {false, 15}},    -- off keeps the value
  {QVX7_PLANE, {true, 10, 20, 30}, {true, 10, 20, 30}},
  {QVX7_ANIMATION, {true, 0.2}, {true, 0.2}},
  {QVX7_LUX, {true}, {true}},
  {QVX7_DESTROY, {true}, {true}},
  {QVX7_COLL, {true}, {true}},
}
for _, row in ipairs(rows) do
  setParticle_emitterInfo(sparks, row[1], unpack(row[2]))
  local values = info(sparks, row[1])
  check.eq(values.n, #row[3], "key " .. row[1] .. " count")
  for i, e in ipairs(row[3]) do
    if type(e) == "number" then check.that(near(values[i], e), "key " .. row[1] .. " [" .. i .. "]: got " .. tostring(values[i]))
    else check.eq(values[i], e, "key " .. row[1] .. " [" .. i .. "]") end
  end
end
-- A fade is kept to the millisecond it names, and the seconds read back give the same fade again,
-- through the setter and through the system's text. Rows: the case, the seconds given.
local fades = {
  {"a fade whose float lies just below its millisecond", 64.644},
  {"a short fade", 0.3},
  {"a long fade", 123.456},
}
write("Data/fades.txt", "amount=10\nlife=200\n")
local fading = make(qvx7_particle_emitter, "fading", "Data/fades.txt")
for _, row in ipairs(fades) do
  setParticle_emitterInfo(fading, QVX7_FADE, row[2])
  local fade = getParticle_emitterInfo(fading, QVX7_FADE)
  check.that(math.abs(fade - row[2]) < 1e-4, row[1] .. ": reads " .. fade)
  setParticle_emitterInfo(fading, QVX7_FADE, fade)
  check.eq(getParticle_emitterInfo(fading, QVX7_FADE), fade, row[1] .. ": given again")
  qvx7_SetParticle_emitterInfo_2s("fading", qvx7_GetParticle_emitterInfo_s_s("fading"))
  check.eq(getParticle_emitterInfo(fading, QVX7_FADE), fade, row[1] .. ": through the text")
end
delete(qvx7_particle_emitter, fading)

-- The life reads back as given whatever is set after it, in the file or by a setter, and the seconds
-- read back set the same life again. Rows: the case, the file, the setters after the life, the life.
local lives = {
  {"amount after the life", "amount=-1\nemission rate=0.1\nlife=1\n", {{QVX7_AMOUNT, 100}}, 1},
  {"the largest amount after it", "amount=-1\nemission rate=0.1\nlife=1\n", {{QVX7_AMOUNT, 2147483647}}, 1},
  {"a rate after it", "amount=-1\nemission rate=0.1\nlife=1\n", {{QVX7_EMISSION_RATE, 5}}, 1},
  {"the rate after it in the file", "life=2\nfade=1\namount=-1\nemission rate=3\n", {}, 2},
  {"a life of a float just below its millisecond", "amount=10\nemission rate=0.1\nlife=64.644\n", {}, 64.644},
}
for _, row in ipairs(lives) do
  write("Data/lives.txt", row[2])
  local living = make(qvx7_particle_emitter, "living", "Data/lives.txt")
  setParticle_emitterInfo(living, QVX7_LIFE, row[4])
  for _, set in ipairs(row[3]) do setParticle_emitterInfo(living, set[1], set[2]) end
  local life = getParticle_emitterInfo(living, QVX7_LIFE)
  check.that(near(life, row[4]), row[1] .. ": reads " .. life)
  setParticle_emitterInfo(living, QVX7_LIFE, life)
  check.eq(getParticle_emitterInfo(living, QVX7_LIFE), life, row[1] .. ": given again")
  delete(qvx7_particle_emitter, living)
  -- The file alone, with no setter.
  living = make(qvx7_particle_emitter, "living", "Data/lives.txt")
  for _, set in ipairs(row[3]) do setParticle_emitterInfo(living, set[1], set[2]) end
  local fromFile = tonumber(row[2]:match("life=([%d.]+)"))
  check.that(near(getParticle_emitterInfo(living, QVX7_LIFE), fromFile), row[1] .. ": the file's life")
  delete(qvx7_particle_emitter, living)
end

setParticle_emitterInfo(sparks, QVX7_ANIMATION, false)
check.eq(info(sparks, QVX7_ANIMATION).n, 1, "not animated: one value")
check.eq(getParticle_emitterInfo(sparks, QVX7_MODEL), nil, "no model")
check.eq(getParticle_emitterInfo(sparks, QVX7_TEXTURE), "", "no texture")

-- The start: with interval 0 the whole amount comes at once and the system stops again.
setParticle_emitterInfo(sparks, QVX7_EMISSION_RATE, 0)
setParticle_emitterInfo(sparks, QVX7_AMOUNT, 10)
setParticle_emitterInfo(sparks, QVX7_PLAY)
check.eq(getParticle_emitterInfo(sparks, QVX7_COUNT), 10, "ten at once")
setParticle_emitterInfo(sparks, QVX7_AMOUNT, 5000)
setParticle_emitterInfo(sparks, QVX7_PLAY)
check.eq(getParticle_emitterInfo(sparks, QVX7_AMOUNT), 1024, "the amount is held at the ring's size")
check.eq(getParticle_emitterInfo(sparks, QVX7_COUNT), 1024, "the ring is full")

-- Single particles, numbered from the oldest counted one.
local x, y, z = getParticleInfo(sparks, 1, QVX7_POSITION)
check.that(type(z) == "number", "a particle's position")
check.eq(check.pack(getParticleInfo(sparks, 1025, QVX7_POSITION)).n, 0, "past the count: nothing")
check.eq(check.pack(getParticleInfo(sparks, 1, 99)).n, 1, "another key: nil")
setParticleInfo(sparks, 1, QVX7_LIFE, 0.5)
check.that(near(getParticleInfo(sparks, 1, QVX7_LIFE), 0.5), "half a second left")
setParticle_emitterInfo(sparks, QVX7_KILL)
check.eq(getParticle_emitterInfo(sparks, QVX7_COUNT), 1024, "killing leaves the count to the update")

-- Models: the per-bone switch wraps the next bone within the bone count, 0 for a model of the root
-- bone alone; a model that does not load leaves none.
setParticle_emitterInfo(sparks, QVX7_MODEL, "doll.wtf")
check.eq(getParticle_emitterInfo(sparks, QVX7_MODEL), "doll.wtf", "the doll")
setParticle_emitterInfo(sparks, QVX7_PER_BONE, true, 7)
check.eq(select(2, getParticle_emitterInfo(sparks, QVX7_PER_BONE)), 1, "7 mod 3 bones")
setParticle_emitterInfo(sparks, QVX7_MODEL, "crate.wtf")
setParticle_emitterInfo(sparks, QVX7_PER_BONE, true, 7)
check.eq(select(2, getParticle_emitterInfo(sparks, QVX7_PER_BONE)), 0, "a root bone alone")
setParticle_emitterInfo(sparks, QVX7_FACE_CAMERA_Y, true)
check.eq(getParticle_emitterInfo(sparks, QVX7_FACE_CAMERA_Y), true, "the model's camera facing")
setParticle_emitterInfo(sparks, QVX7_MODEL, "none.wtf")
check.eq(getParticle_emitterInfo(sparks, QVX7_MODEL), nil, "no model after a failed load")
setParticle_emitterInfo(sparks, QVX7_PER_BONE, false, 0)

-- Names: taken ones are refused; the list and the info text follow.
make(qvx7_particle_emitter, "smoke", "Data/sparks.txt")
setParticle_emitterInfo(sparks, QVX7_NAME, "smoke")
check.eq(getParticle_emitterInfo(sparks, QVX7_NAME), "sparks", "a taken name is refused")
check.eq(qvx7_GetParticle_emittersList__s(), "sparks\nsmoke\n", "the list")

-- Sound emitters and samples: make, get and delete; the list of samples.
loadSound("Data/none.ogg")
check.eq(qvx7_GetSamplesList__s(), "", "a missing sound file makes no sample")
local drip = make(qvx7_sound_emitter, "drip")
check.eq(get(qvx7_sound_emitter, "drip"), drip, "the emitter by name")
check.eq(qvx7_GetSound_emitterInfo_s_s("drip"), "drip\n\n0.000000,0.000000,0.000000\n100.000000\nfalse\n", "its info text")

-- Delete; a stale handle then does nothing anywhere.
delete(qvx7_particle_emitter, sparks)
delete(qvx7_sound_emitter, drip)
check.eq(get(qvx7_particle_emitter, "sparks"), nil, "deleted")
check.eq(check.pack(getParticle_emitterInfo(sparks, QVX7_AMOUNT)).n, 0, "a stale handle reads nothing")
setParticle_emitterInfo(sparks, QVX7_PLAY)
delete(qvx7_particle_emitter, sparks)
delete(qvx7_sound_emitter, drip)
check.eq(qvx7_GetSound_emittersList__s(), "", "no emitter left")

-- Names are kept whole and borne once per kind: a name too long for the 255-character field is
-- refused (it would be cut, and a second long name would find the first thing), as is a taken one
-- or one holding a zero byte (cut there, it would be another name); a group made again under its
-- name is that group.
local full, long, zero = string.rep("n", 255), string.rep("n", 300), "pl\0ain"
local kinds = {
  {"group", qvx7_group, function(name) return make(qvx7_group, name) end, setGroupInfo, getGroupInfo},
  {"particle system", qvx7_particle_emitter, function(name) return make(qvx7_particle_emitter, name, "Data/sparks.txt") end,
   setParticle_emitterInfo, getParticle_emitterInfo},
  {"sound emitter", qvx7_sound_emitter, function(name) return make(qvx7_sound_emitter, name) end, setSound_emitterInfo,
   getSound_emitterInfo},
}
for _, kind in ipairs(kinds) do
  local what, k, new, set, read = unpack(kind)
  local first, other = new(full), new("plain")
  check.eq(read(first, QVX7_NAME), full, what .. ": a name that fills the field is kept whole")
  check.eq(get(k, full), first, what .. ": and found by it")
  check.eq(new(long), nil, what .. ": a name too long is not made")
  check.eq(new(zero), nil, what .. ": a name holding a zero byte is not made")
  check.that(get(k, long) ~= first, what .. ": a longer name that begins alike does not find it")
  for _, name in ipairs({long, full, zero}) do
    set(other, QVX7_NAME, name)
    check.eq(read(other, QVX7_NAME), "plain", what .. ": renamed to a name too long, taken or holding a zero byte: kept")
  end
  set(other, QVX7_NAME, "plain")
  check.eq(read(other, QVX7_NAME), "plain", what .. ": its own name again")
  if k == qvx7_group then
    check.eq(new(full), first, "group: made again under its name, the same group")
  else
    check.eq(new(full), nil, what .. ": a taken name is not made again")
  end
end

-- Over passes the limited system made last emits and stops by itself.
local smoke = get(qvx7_particle_emitter, "smoke")
setParticle_emitterInfo(smoke, QVX7_AMOUNT, 3)
setParticle_emitterInfo(smoke, QVX7_EMISSION_RATE, 0.001)
setParticle_emitterInfo(smoke, QVX7_LIFE, 0.05)
setParticle_emitterInfo(smoke, QVX7_PLAY)
local steps = {}
for k = 1, 40 do steps[k] = function() end end
steps[40] = function()
  check.eq(getParticle_emitterInfo(smoke, QVX7_COUNT), 0, "all died")
end
check.passes(steps)
