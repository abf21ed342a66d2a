-- An object's angles read back as they were set while its body does not turn: crates falling
-- straight down keep them bit for bit through the steps; a crate given a spin reads back new ones.
loadScript("Data/testlib/check.lua")

local function angles(o) return check.pack(getObjectInfo(o, QVX7_ROTATION)) end
local function height(o) return select(2, getObjectInfo(o, QVX7_POSITION)) end

-- Rows: what, the angles set, the angular velocity given.
local rows = {
  {"a quarter turn about y", {0, 90, 0}, {0, 0, 0}},
  {"turned about every axis", {10, 30, 20}, {0, 0, 0}},
  {"upside down", {180, -45, 0}, {0, 0, 0}},
  {"odd angles", {-33.3, 12.7, 179.9}, {0, 0, 0}},
  {"spinning", {10, 30, 20}, {0, 2, 0}},
}

local crates = {}
for i, row in ipairs(rows) do
  local o = make(qvx7_object, "crate")
  setObjectInfo(o, QVX7_POSITION, 10 * i, 100, 0)
  setObjectInfo(o, QVX7_ROTATION, unpack(row[2]))
  setObjectInfo(o, QVX7_GRAVITY, 1)
  setObjectInfo(o, QVX7_OMEGA, unpack(row[3]))
  crates[i] = {o = o, set = angles(o)}
end
newtonPass(0.5)

for i, row in ipairs(rows) do
  local c = crates[i]
  check.that(height(c.o) < 99, row[1] .. ": it fell")
  local now = angles(c.o)
  if row[3][2] == 0 then
    for k = 1, 3 do check.eq(now[k], c.set[k], row[1] .. " [" .. k .. "]") end
  else
    check.that(math.abs(now[2] - c.set[2]) > 10, row[1] .. ": the turn shows, y " .. now[2] .. " was " .. c.set[2])
  end
end

check.finish()
