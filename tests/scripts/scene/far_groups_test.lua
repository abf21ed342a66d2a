-- Groups whose members stand far apart or far out: the centre reads finite, a move or turn whose
-- result some member cannot hold (past the largest float, out of an object's reach or the world's)
-- is refused whole, and one that fits is taken; an object's bounds follow its place; the saved level carries
-- finite numbers only.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
check.floor(60)

local function place(kind, handle)
  if kind == qvx7_light then return check.pack(getLightInfo(handle, QVX7_POSITION)) end
  if kind == qvx7_object then return check.pack(getObjectInfo(handle, QVX7_POSITION)) end
  return check.pack(getSound_emitterInfo(handle, QVX7_POSITION))
end

-- A group of the given members, each {kind, x} (a light's w third, 1 unless given): emitters made,
-- lights numbered, objects made.
local lightsUsed = 0
local function groupOf(name, members)
  local g = make(qvx7_group, name)
  for n, m in ipairs(members) do
    local kind, x = m[1], m[2]
    if kind == qvx7_light then
      lightsUsed = lightsUsed + 1
      m.handle = lightsUsed
      setLightInfo(m.handle, QVX7_POSITION, x, 0, 0, m[3] or 1)
    elseif kind == qvx7_object then
      m.handle = make(qvx7_object, "crate")
      setObjectInfo(m.handle, QVX7_POSITION, x, 5, 0)
    else
      m.handle = make(kind, name .. "_" .. n)
      setSound_emitterInfo(m.handle, QVX7_POSITION, x, 0, 0)
    end
    setGroupInfo(g, QVX7_GROUP_ADD, kind, m.handle)
    m.start = place(kind, m.handle)
  end
  return g
end

local E, L, O = qvx7_sound_emitter, qvx7_light, qvx7_object
-- Rows: what, the members, the group call's key and numbers, the x each member reads after it
-- (nil: where it started).
local rows = {
  {"two emitters at the farthest place turned", {{E, 1e6}, {E, 1e6}}, QVX7_ROTATION, {0, 45, 0}, {nil, nil}},
  {"a light at the farthest place moved to the other end", {{L, 1e6}}, QVX7_POSITION, {-1e6, 0, 0}, {-1e6}},
  {"a light and an emitter moved past the farthest place", {{L, 0}, {E, 10}}, QVX7_POSITION, {1e6, 0, 0}, {nil, nil}},
  {"a light moved to 3e38", {{L, 0}}, QVX7_POSITION, {3e38, 0, 0}, {nil}},
  {"emitters at the farthest place and 0 moved to its other end", {{E, 1e6}, {E, 0}}, QVX7_POSITION, {-1e6, 0, 0}, {nil, nil}},
  {"an object and an emitter at the farthest place turned the object out of reach", {{O, 0}, {E, 1e6}}, QVX7_ROTATION, {0, 90, 0}, {nil, nil}},
  {"an object and an emitter moved past the object's reach", {{O, 0}, {E, 0}}, QVX7_POSITION, {3e38, 0, 0}, {nil, nil}},
  {"an object and an emitter moved within reach", {{O, 0}, {E, 10}}, QVX7_POSITION, {105, 2.5, 0}, {100, 110}},
  -- GL lights a light from x/w, y/w, z/w: a small w carries a short move far.
  {"a light of w 1e-30 moved by a little", {{L, 0, 1e-30}}, QVX7_POSITION, {1, 2, 3}, {nil}},
  {"a light of w 0.01 and an emitter moved so the light is lit past reach", {{L, 5000, 0.01}, {E, 0}}, QVX7_POSITION, {20000, 0, 0}, {nil, nil}},
  {"a light of w 1e-20 turned with a light of w 1", {{L, 0, 1e-20}, {L, 1000}}, QVX7_ROTATION, {0, 90, 0}, {nil, nil}},
}
for i, row in ipairs(rows) do
  local what, members, key, numbers, after = unpack(row)
  local g = groupOf("g" .. i, members)
  local centre = check.pack(getGroupInfo(g, QVX7_POSITION))
  for k = 1, 3 do check.that(math.abs(centre[k]) < math.huge, what .. ": the centre is finite: " .. tostring(centre[k])) end
  setGroupInfo(g, key, unpack(numbers))
  for m, member in ipairs(members) do
    local now = place(member[1], member.handle)
    local expected = {unpack(member.start, 1, member.start.n)}
    if after[m] then expected[1] = after[m] end
    check.values(now, expected, what .. ": member " .. m)
  end
end

-- The group's text, as the properties panel sends it, moves a light of small w by the same rule: not
-- where it would be lit past reach, and where it is lit within reach. (Lights 1..7 are all in use now.)
local lit = groupOf("lit", {{L, 5000, 0.01}})
qvx7_SetGroupInfo_2s("lit", "lit\n20000,0,0\n0,0,0\n")
check.values(place(L, lightsUsed), {5000, 0, 0, 0.01}, "the group text moving a light of w 0.01 to 20000")
qvx7_SetGroupInfo_2s("lit", "lit\n9000,0,0\n0,0,0\n")
check.values(place(L, lightsUsed), {9000, 0, 0, 0.01}, "the group text moving a light of w 0.01 to 9000")

-- An object alone in a group moved where its body does not go: it stays, and so do its bounds.
local crate = make(O, "crate")
setObjectInfo(crate, QVX7_POSITION, -20, 5, 0)
local alone = make(qvx7_group, "alone")
setGroupInfo(alone, QVX7_GROUP_ADD, O, crate)
local bounds = check.pack(getObjectInfo(crate, QVX7_BOUNDS))
for _, x in ipairs({3e38, 3e38, -3e38, 1e7}) do
  setGroupInfo(alone, QVX7_POSITION, x, 0, 0)
  check.values(check.pack(getObjectInfo(crate, QVX7_BOUNDS)), bounds, "bounds after a move to " .. x)
end

local level = "Data/Levels/far"
os.execute("mkdir -p '" .. root .. level .. "'")
saveLevel(level)
local script = check.readFile(level .. "/load script.lua")
check.that(script and not script:find("[ ,{(-]nan") and not script:find("[ ,{(-]inf"), "the level script has no NaN or infinity")
check.eq(script:match("%d%d%d%d%d%d%d%d+%.%d+"), nil, "the level script has no number beyond the world's reach")

check.finish()
