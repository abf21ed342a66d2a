-- Object models are held to the widest body the physics takes: a model file wider than that, or
-- lying farther than that from its origin, is not loaded, with a console line naming it, and a bone
-- box scale that would make a bone's box wider is not kept (the box is the bone's own), so a ragdoll
-- of it stays finite where it was made.
loadScript("Data/testlib/check.lua")

local function finite(x) return type(x) == "number" and x == x and x > -math.huge and x < math.huge end
local function allFinite(what, ...)
  local t = check.pack(...)
  for i = 1, t.n do check.that(finite(t[i]), what .. " value " .. i .. ": " .. tostring(t[i])) end
  return t
end

check.floor(60)

-- The crate file (660 file units make it one wide) with its far vertex coordinate, or with every
-- coordinate moved by the offset (in file units) from the model's origin.
local crate = check.readFile("Data/WTF/crate.wtf")
local function widened(coordinate) return (crate:gsub("660%.000000", coordinate)) end
local function moved(offset)
  return (crate:gsub("(#Vertices:\n8\n)(.-)(#Paths:)", function(head, vertices, tail)
    return head .. vertices:gsub("([^,\n]+),([^,\n]+),([^,\n]+),0\n", function(x, y, z)
      return string.format("%.9g,%.9g,%.9g,0\n", x + offset, y + offset, z + offset)
    end) .. tail
  end))
end
-- Rows: the case, the file, whether it loads.
local rows = {
  {"10 wide", widened("6600"), true},
  {"15 million wide", widened("1e10"), false},
  {"4.5e35 wide", widened("3e38"), false},
  {"one wide, 200000 from its origin", moved(660 * 2e5), true},
  {"one wide, 300000 from its origin", moved(660 * 3e5), false},
  {"one wide, 4.5e35 from its origin", moved(3e38), false},
}
for i, row in ipairs(rows) do
  local name = "widecrate" .. i .. ".wtf"
  check.writeFile("Data/WTF/" .. name, row[2])
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = tostring(text) end
  local o = make(qvx7_object, name:sub(1, -5))
  print = console
  check.eq(o ~= nil and o ~= 0, row[3], "a crate " .. row[1] .. " made")
  local named = false
  for _, line in ipairs(lines) do named = named or (line:find("Not loaded", 1, true) and line:find(name, 1, true)) ~= nil end
  check.eq(named, not row[3], "a console line names the file of the crate " .. row[1])
end

-- The crate 200000 from its origin, sized through the script's setter and through the object info
-- text the editor's properties panel sends: a size that would carry its vertices beyond 250000 from
-- the origin is refused and the size stays, whatever the body's width, so the bounds stay in the world.
local far = make(qvx7_object, "widecrate4")
setObjectInfo(far, QVX7_NAME, "far")
local setters = {
  {"the setter", function(p) setObjectInfo(far, QVX7_SIZE, p, p, p) end},
  {"the info text", function(p) qvx7_SetObjectInfo_2s("far", string.format("far\n0,0,0\n0,0,0\n%g,%g,%g\n", p, p, p)) end},
}
-- Rows: the size in percent, whether it is taken.
local sizes = {{110, true}, {130, false}, {400, false}, {100000, false}}
for _, setter in ipairs(setters) do
  for _, row in ipairs(sizes) do
    setObjectInfo(far, QVX7_SIZE, 100, 100, 100)
    local before = check.pack(getObjectInfo(far, QVX7_SIZE))
    setter[2](row[1])
    local size = check.pack(getObjectInfo(far, QVX7_SIZE))
    local what = "a size of " .. row[1] .. " % through " .. setter[1]
    check.eq(size[1] ~= before[1], row[2], what .. " taken")
    local bounds = allFinite("bounds", getObjectInfo(far, QVX7_BOUNDS))
    for i = 1, 6 do check.that(math.abs(bounds[i]) <= 1e6, what .. ": bounds " .. bounds[i] .. " within the world") end
  end
end
delete(qvx7_object, far)

-- A doll whose torso box is scaled 3e38 in the file: made, switched to a ragdoll and stepped.
local doll = check.readFile("Data/WTF/doll.wtf")
check.writeFile("Data/WTF/scaleddoll.wtf", (doll:gsub("#BoneOrientations:\n0\n", "#BoneOrientations:\n1\n1,0,0,0/3e38,3e38,3e38\n")))
local o = make(qvx7_object, "scaleddoll")
check.that(o, "the scaled doll is made")
check.run(function()
  setObjectInfo(o, QVX7_RAGDOLL, true)
  for i = 1, 10 do newtonPass(0.02) end
  local bounds = allFinite("bounds", getObjectInfo(o, QVX7_BOUNDS))
  for i = 1, 6 do check.that(math.abs(bounds[i]) < 100, "the doll's box stays its own: " .. tostring(bounds[i])) end
  local torso = get(qvx7_bone, o, "torso")
  local place = allFinite("torso position", getBoneInfo(torso, QVX7_POSITION))
  for i = 1, 3 do check.that(math.abs(place[i]) < 100, "the torso stays near the doll: " .. tostring(place[i])) end
  allFinite("torso matrix", getBoneInfo(torso, QVX7_MATRIX))
end)
