-- setMaterialInfo/getMaterialInfo and setBoneInfo/getBoneInfo: every key reads back what was set,
-- texture units wrap and empty, grid animations of no size do not stop the game, and handles of
-- materials and bones that went away name nothing.
loadScript("Data/testlib/check.lua")

local near, checkValues = check.near, check.values
local pack = check.pack
local png = "Data/FontPngs/default32_1.png"

local doll = make(qvx7_object, "doll")
local m = get(qvx7_material, doll, 1)
check.that(type(m) == "userdata", "the doll's material")
check.eq(get(qvx7_material, doll, 2), nil, "no second material")

-- Rows: key, values set, values read back.
local rows = {
  {QVX7_AMBIENT, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}},
  {QVX7_DIFFUSE, {0.5, 0.6, 0.7, 0.8}, {0.5, 0.6, 0.7, 0.8}},
  {QVX7_SPECULAR, {1, 0, 0.5, 1}, {1, 0, 0.5, 1}},
  {QVX7_COLOR, {0.9, 0.8, 0.7, 0.6}, {0.9, 0.8, 0.7, 0.6}},
  {QVX7_EMISSION, {0.2, 0.2, 0.2, 1}, {0.2, 0.2, 0.2, 1}},
  {QVX7_BLEND, {true}, {true}},
  {QVX7_BLEND, {false}, {false}},
  {QVX7_SMOOTH, {true}, {true}},
  {QVX7_SHININESS, {42}, {42}},
  {QVX7_SHININESS, {1e30}, {42}},     -- GL takes 0 to 128 only
  {QVX7_SHININESS, {128.5}, {42}},
  {QVX7_SHININESS, {-1}, {42}},
  {QVX7_SHININESS, {128}, {128}},
  {QVX7_LUX, {true}, {true}},
  {QVX7_WIRE, {2.5}, {2.5}},
  {QVX7_WIRE, {1e30}, {2.5}},         -- a line width GL draws as given: 0, or 1 to 64
  {QVX7_WIRE, {3.4e38}, {2.5}},
  {QVX7_WIRE, {65}, {2.5}},
  {QVX7_WIRE, {0.25}, {2.5}},
  {QVX7_WIRE, {-1}, {2.5}},
  {QVX7_WIRE, {64}, {64}},
  {QVX7_WIRE, {0}, {0}},
  {QVX7_WIRE, {64}, {64}},
  {QVX7_WIRE, {1e-40}, {0}},          -- a subnormal reads as 0, as every setter reads it
  {QVX7_NAME, {"Skin"}, {"Skin"}},
  {QVX7_NAME, {string.rep("n", 100)}, {"Skin"}},   -- longer than the field: refused, not cut
  {QVX7_NAME, {"Hide\nold"}, {"Skin"}},            -- two lines: refused, not cut
  {QVX7_DEPTH, {0}, {0}},
  {QVX7_DEPTH, {1.9}, {1}},
  {QVX7_TEXTURE_MATRIX, {10, 20, 30, 2, 3, 0.5, 0.25}, {10, 20, 30, 2, 3, 0.5, 0.25}},
}
for _, row in ipairs(rows) do
  setMaterialInfo(m, row[1], unpack(row[2], 1, table.maxn(row[2])))
  checkValues(pack(getMaterialInfo(m, row[1])), row[3], "material key " .. row[1])
end
-- The object's own material command keeps the same rule for a name.
for _, name in ipairs({"Hide\nold", string.rep("n", 100)}) do
  qvx7_SetObjectMaterialName_sis(getObjectInfo(doll, QVX7_NAME), 1, name)
  check.eq(getMaterialInfo(m, QVX7_NAME), "Skin", "qvx7_SetObjectMaterialName_sis refuses " .. #name .. " characters")
end

-- Shaders: nil and a folder without shader files leave none.
for _, name in ipairs({false, "Data/no such shader/"}) do
  setMaterialInfo(m, QVX7_SHADER, name or nil)
  local shader = pack(getMaterialInfo(m, QVX7_SHADER))
  check.that(shader.n == 1 and shader[1] == nil, "no shader after " .. tostring(name))
end

-- Texture units: 1 to 8, 9 to 16 name them again, nil empties a unit, below 1 does nothing.
setMaterialInfo(m, QVX7_TEXTURE, 9, png)
check.eq(getMaterialInfo(m, QVX7_TEXTURE, 1), png, "unit 9 is unit 1")
setMaterialInfo(m, QVX7_TEXTURE, 2, png)
check.eq(getMaterialInfo(m, QVX7_TEXTURE, 2), png, "unit 2")
setMaterialInfo(m, QVX7_TEXTURE, 2, nil)
check.eq(getMaterialInfo(m, QVX7_TEXTURE, 2), nil, "unit 2 emptied")
setMaterialInfo(m, QVX7_TEXTURE, 0, nil)
check.eq(getMaterialInfo(m, QVX7_TEXTURE, 1), png, "unit 0 changes nothing")
setMaterialInfo(m, QVX7_TEXTURE, 3, "Data/no such texture.png")
check.eq(getMaterialInfo(m, QVX7_TEXTURE, 3), nil, "a missing texture leaves the unit empty")
for _, unit in ipairs({0, 9, -1}) do
  check.eq(pack(getMaterialInfo(m, QVX7_TEXTURE, unit))[1], nil, "unit " .. unit .. " reads nil")
end
-- The path given is not changed in place by the loader.
local path = "Data:FontPngs:default32_1.png"
setMaterialInfo(m, QVX7_TEXTURE, 4, path)
check.eq(path, "Data:FontPngs:default32_1.png", "the script's text is unchanged")
check.eq(getMaterialInfo(m, QVX7_TEXTURE, 4), png, "the colon path names the same texture")

-- Grid animation: sizes below 1 and frame times of 0 show a frame without stopping the game.
for _, row in ipairs({{0.25, 0, 0}, {0, 4, 2}, {-1, 4, 2}, {0.25, -3, 2}}) do
  setMaterialInfo(m, QVX7_ANIMATION, true, 0, row[1], row[2], row[3])
end
setMaterialInfo(m, QVX7_ANIMATION, true, 0, 0.25, 4, 2)
checkValues(pack(getMaterialInfo(m, QVX7_TEXTURE_MATRIX)), {0, 0, 0, 0.25, 0.5, 0, 0.5}, "first grid frame")
setMaterialInfo(m, QVX7_ANIMATION, false)
setMaterialInfo(m, QVX7_UNIFORM, "i", "count", 3.7)   -- without a shader: nothing
check.eq(pack(getMaterialInfo(m, QVX7_UNIFORM)).n, 0, "the uniform key is not read")

-- A level material: the level's material list.
local level = get(qvx7_material, 0, 1)
check.that(type(level) == "userdata", "level material 1")
setMaterialInfo(level, QVX7_SHININESS, 7)
check.eq(getMaterialInfo(level, QVX7_SHININESS), 7, "level material set")

-- Bones. Rows: key, values set, values read back.
local bone = get(qvx7_bone, doll, "rleg")
check.eq(getBoneInfo(bone, QVX7_NAME), "rleg", "bone by name")
local boneRows = {
  {QVX7_ENABLED, {false}, {false}},
  {QVX7_ENABLED, {true}, {true}},
  {QVX7_ROTATION, {10, 370, -190}, {10, 10, 170}},
  {QVX7_TORQUE, {5}, {5}},
  {QVX7_BRAKE, {0.5}, {0.5}},
  {QVX7_STEER, {0.3}, {0.3}},
  {QVX7_COLL, {false}, {false}},
  {QVX7_COLL, {true}, {true}},
  {QVX7_RAGDOLL, {false}, {0}},
  {QVX7_RAGDOLL, {true}, {1}},
}
for _, row in ipairs(boneRows) do
  setBoneInfo(bone, row[1], unpack(row[2]))
  checkValues(pack(getBoneInfo(bone, row[1])), row[3], "bone key " .. row[1])
end
check.eq(pack(getBoneInfo(bone, QVX7_MATRIX)).n, 16, "sixteen matrix numbers")

-- A subnormal turn is 0, as an object's is: the turn and the matrix read back 0 or normal.
setBoneInfo(bone, QVX7_ROTATION, 1e-40, -1e-40, 1e-45)
for _, key in ipairs({QVX7_ROTATION, QVX7_MATRIX}) do
  local values = pack(getBoneInfo(bone, key))
  for i = 1, values.n do
    check.that(values[i] == 0 or math.abs(values[i]) >= 2^-126, "bone key " .. key .. " [" .. i .. "] after a subnormal turn: " .. values[i])
  end
end
check.eq(pack(getBoneInfo(bone, 5)).n, 0, "an unknown bone key")

-- The bone text holds a turn as setBoneInfo does: wrapped into -180..180, a subnormal one 0. Rows:
-- the case, the turn given on x, the turn read back.
local dollName = getObjectInfo(doll, QVX7_NAME)
for _, row in ipairs({{"a subnormal", 1e-40, 0}, {"the least subnormal, negative", -1e-45, 0}, {"two turns", 720, 0},
                      {"2e6", 2e6, -160}, {"1e10", 1e10, -80}, {"near the largest float", 3e38, 152},
                      {"past a half turn", 190, -170}}) do
  local what, turn, held = unpack(row)
  setBoneInfo(bone, QVX7_ROTATION, turn, 0, 0)
  local bySetter = pack(getBoneInfo(bone, QVX7_ROTATION))
  setBoneInfo(bone, QVX7_ROTATION, 0, 0, 0)
  qvx7_SetObjectBoneInfo_2s6f(dollName, "rleg", 0, 0, 0, turn, 0, 0)
  local byText = pack(getBoneInfo(bone, QVX7_ROTATION))
  check.that(near(byText[1], held), "bone text turn " .. what .. ": reads " .. byText[1])
  checkValues(byText, bySetter, "bone text turn " .. what .. " as setBoneInfo holds it")
end
setBoneInfo(bone, QVX7_ROTATION, 0, 0, 0)

-- The position is set as a translation and read as the joint's world position.
setBoneInfo(bone, QVX7_ROTATION, 0, 0, 0)
setBoneInfo(bone, QVX7_POSITION, 0, 0, 0)
local x0, y0, z0 = getBoneInfo(bone, QVX7_POSITION)
setBoneInfo(bone, QVX7_POSITION, 0, 1, 0)
local x1, y1, z1 = getBoneInfo(bone, QVX7_POSITION)
check.that(near(y1 - y0, 1) and near(x1, x0) and near(z1, z0), "the joint moved up by 1")
setObjectInfo(doll, QVX7_POSITION, 5, 0, 0)
check.that(near(getBoneInfo(bone, QVX7_POSITION) - x1, 5), "the joint follows the object")

-- A turn or offset that is not finite (or beyond a float) is refused with a console line, and the
-- bone keeps its pose.
setBoneInfo(bone, QVX7_ROTATION, 10, 20, 30)
local joint, matrix = pack(getBoneInfo(bone, QVX7_POSITION)), pack(getBoneInfo(bone, QVX7_MATRIX))
for _, bad in ipairs({0/0, 1/0, -1/0, 1e39}) do
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  setBoneInfo(bone, QVX7_ROTATION, 0, bad, 0)
  setBoneInfo(bone, QVX7_POSITION, 0, 0, bad)
  print = console
  check.eq(#lines, 2, "a console line for each refusal of " .. tostring(bad))
  checkValues(pack(getBoneInfo(bone, QVX7_ROTATION)), {10, 20, 30}, "turn kept after " .. tostring(bad))
  checkValues(pack(getBoneInfo(bone, QVX7_POSITION)), joint, "joint kept after " .. tostring(bad))
  checkValues(pack(getBoneInfo(bone, QVX7_MATRIX)), matrix, "matrix kept after " .. tostring(bad))
end
-- So is an offset farther than a place in the world goes (1e6 on an axis): the object's size and the
-- bones above would carry it past what a float holds.
for _, far in ipairs({3e38, -2e6}) do
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  setBoneInfo(bone, QVX7_POSITION, far, 0, 0)
  print = console
  check.eq(#lines, 1, "a console line for the offset " .. far)
  checkValues(pack(getBoneInfo(bone, QVX7_POSITION)), joint, "joint kept after the offset " .. far)
end

-- Offsets and turns add up along a chain (bones 2 and 3 hang from bone 1): a write that would carry
-- the bone or one below it farther than 1e6 from the object (a distance, which no turn of the object
-- changes) is refused as well, and every bone keeps its place. Rows: name, the write, whether it is kept, and a pose to start from other
-- than bone 1 at 9e5.
local chain, chainNames = {}, {}
for b = 1, 3 do chain[b] = get(qvx7_bone, doll, b) end
for line in qvx7_GetObjectBonesList_s_s(getObjectInfo(doll, QVX7_NAME)):gmatch("[^\n]+") do
  local name = line:match("^(%S+)")
  for b = 1, 3 do if get(qvx7_bone, doll, name) == chain[b] then chainNames[b] = name end end
end
-- The editor's bone command (object name, bone name, offset, turn) holds the tree the same way.
local function boneCommand(b, x, y, z, rx, ry, rz)
  qvx7_SetObjectBoneInfo_2s6f(getObjectInfo(doll, QVX7_NAME), chainNames[b], x, y, z, rx, ry, rz)
end
local function rest()
  for b = 1, 3 do setBoneInfo(chain[b], QVX7_ROTATION, 0, 0, 0); setBoneInfo(chain[b], QVX7_POSITION, 0, 0, 0) end
  setBoneInfo(chain[1], QVX7_POSITION, 9e5, 0, 0)
end
local chainRows = {
  {"a child's offset within reach", function() setBoneInfo(chain[2], QVX7_POSITION, 5e4, 0, 0) end, true},
  {"a child's offset adding past reach", function() setBoneInfo(chain[2], QVX7_POSITION, 2e5, 0, 0) end, false},
  {"the parent's offset past reach with its children", function() setBoneInfo(chain[1], QVX7_POSITION, 1e6, 0, 0) end, false},
  {"an offset within reach on each axis, not as a distance", function() setBoneInfo(chain[1], QVX7_POSITION, 9e5, 0, 9e5) end, false},
  {"a turn of the parent kept in reach", function() setBoneInfo(chain[1], QVX7_ROTATION, 0, 30, 0) end, true},
  {"a turn of the parent swinging a child past reach", function() setBoneInfo(chain[1], QVX7_ROTATION, 0, 90, 0) end,
   false, function() setBoneInfo(chain[2], QVX7_POSITION, 0, 0, 4e5) end},
  {"a turn of the parent swinging a child nearer", function() setBoneInfo(chain[1], QVX7_ROTATION, 0, -90, 0) end,
   true, function() setBoneInfo(chain[2], QVX7_POSITION, 0, 0, 4e5) end},
  {"the bone command's offset within reach", function() boneCommand(2, 5e4, 0, 0, 0, 0, 0) end, true},
  {"the bone command's offset adding past reach", function() boneCommand(2, 2e5, 0, 0, 0, 0, 0) end, false},
  {"the bone command's turn swinging a child past reach", function() boneCommand(1, 9e5, 0, 0, 0, 90, 0) end,
   false, function() setBoneInfo(chain[2], QVX7_POSITION, 0, 0, 4e5) end},
}
setObjectInfo(doll, QVX7_POSITION, 0, 0, 0)
setObjectInfo(doll, QVX7_ROTATION, 0, 0, 0)
for _, row in ipairs(chainRows) do
  rest()
  if row[4] then row[4]() end
  local before = {}
  for b = 1, 3 do before[b] = pack(getBoneInfo(chain[b], QVX7_POSITION)) end
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  row[2]()
  print = console
  check.eq(#lines, row[3] and 0 or 1, row[1] .. ": console lines")
  local bounds = pack(getObjectInfo(doll, QVX7_BOUNDS))
  for b = 1, 3 do
    local at = pack(getBoneInfo(chain[b], QVX7_POSITION))
    local away = math.sqrt(at[1] ^ 2 + at[2] ^ 2 + at[3] ^ 2)
    check.that(away <= 1e6, row[1] .. ": bone " .. b .. " " .. tostring(away) .. " from the object")
    if not row[3] then checkValues(at, before[b], row[1] .. ": bone " .. b .. " kept") end
  end
  for k = 1, 6 do check.that(math.abs(bounds[k]) <= 1e6 + 1, row[1] .. ": bounds " .. tostring(bounds[k])) end
end
rest()
setBoneInfo(chain[1], QVX7_POSITION, 0, 0, 0)

-- The object turned swings its bones about it and carries none past the reach on an axis: a bone at
-- 9e5 on x and on z would lie 1.27e6 along x after a turn of 45 degrees about y. Rows: the offset
-- given to bone 1, the object's turns.
for _, row in ipairs({{{9e5, 0, 9e5}, {{0, 45, 0}, {0, -45, 0}}}, {{7e5, 0, 7e5}, {{0, 45, 0}, {35.26, 45, 0}}}}) do
  setBoneInfo(chain[1], QVX7_POSITION, unpack(row[1]))
  for _, turn in ipairs(row[2]) do
    setObjectInfo(doll, QVX7_ROTATION, unpack(turn))
    for b = 1, 3 do
      local at = pack(getBoneInfo(chain[b], QVX7_POSITION))
      for k = 1, 3 do
        check.that(math.abs(at[k]) <= 1e6 + 1, "offset " .. row[1][1] .. ", turned " .. turn[1] .. ", " .. turn[2] ..
          ": bone " .. b .. " at " .. tostring(at[k]) .. " on axis " .. k)
      end
    end
  end
  setObjectInfo(doll, QVX7_ROTATION, 0, 0, 0)
  setBoneInfo(chain[1], QVX7_POSITION, 0, 0, 0)
end

-- An animation's keys are held each to 1e6 as well, but they add up along the chain the same way: a
-- step that would carry a bone of the tree farther than 1e6 from the object is not taken, and the bones
-- keep their pose. Rows: the animation (its keys set at once), whether the step is taken.
local farAnimations = {
  {"each key within reach, the chain beyond it", "set=1,900000,0,0,0,0,0\n0,0.5\nset=2,200000,0,0,0,0,0", false},
  {"keys adding up within reach", "set=1,500000,0,0,0,0,0\n0,0.5\nset=2,200000,0,0,0,0,0", true},
  {"a turn swinging a far child out", "set=1,900000,0,0,0,90,0\n0,0.5\nset=2,0,0,400000,0,0,0", false},
}
local list = {"#Animations:\n" .. #farAnimations .. "\n"}
for k, row in ipairs(farAnimations) do list[#list + 1] = "Far" .. k .. "\n2\n0,0.5\n" .. row[2] .. "\n" end
check.writeFile("Data/WTF/farsets.wtf", (check.readFile("Data/WTF/doll.wtf"):gsub("#Animations:\n0\n$", table.concat(list))))
local dancer = make(qvx7_object, "farsets")
setObjectInfo(dancer, QVX7_POSITION, 0, 0, 0)
local dancerBones = {}
for b = 1, 3 do dancerBones[b] = get(qvx7_bone, dancer, b) end
for k, row in ipairs(farAnimations) do
  setObjectInfo(dancer, QVX7_ANIMATION, "STOP", 0, true)
  local before = {}
  for b = 1, 3 do before[b] = pack(getBoneInfo(dancerBones[b], QVX7_POSITION)) end
  setObjectInfo(dancer, QVX7_ANIMATION, "Far" .. k, 0, false)
  render()
  local moved = false
  for b = 1, 3 do
    local at = pack(getBoneInfo(dancerBones[b], QVX7_POSITION))
    for a = 1, 3 do
      check.that(math.abs(at[a]) <= 1e6, row[1] .. ": bone " .. b .. " at " .. tostring(at[a]))
      moved = moved or math.abs(at[a] - before[b][a]) > 1
    end
  end
  check.eq(moved, row[3], row[1] .. ": the step taken")
  local bounds = pack(getObjectInfo(dancer, QVX7_BOUNDS))
  for a = 1, 6 do check.that(math.abs(bounds[a]) <= 1e6 + 1, row[1] .. ": bounds " .. tostring(bounds[a])) end
end
delete(qvx7_object, dancer)

-- Where an object's tree may lie: every bone within 1e6 of its object as a distance and within the
-- world's reach of the origin on every axis. A crate's root bone is put 999990 along x of it; then a
-- write by each route that would carry the bone or the box past 1e6 on an axis is refused whole with
-- a console line, and the crate stays where it was; one that keeps them inside is taken. The physics
-- moving the crate there puts it back and stops it. Rows: name, the write, whether it is taken (nil:
-- not asked, as the physics may move the crate within the world), the place before it, the bone's
-- offset when not 999990, the model when not the crate, what is done before the write, the bone when
-- not the root. The bone's frame (the place of its matrix) stays inside too.
local function crateBone(o, row) return get(qvx7_bone, o, row and row[8] or 0) end
local function textPlace(o, x, y, z)
  local name = getObjectInfo(o, QVX7_NAME)
  qvx7_SetObjectInfo_2s(name, name .. string.format("\n%g,%g,%g\n0,0,0\n100,100,100\n", x, y, z))
end
local function groupTurn(o, x, y, z)
  local g = make(qvx7_group, "turner" .. o)
  setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, o)
  setGroupInfo(g, QVX7_ROTATION, x, y, z)
end
local function tileAfterCamera(o, x, y, z)
  setObjectInfo(o, QVX7_TILED, true)
  setCameraInfo(QVX7_POSITION, x, y, z)
  render()
end
local treeRows = {
  {"a place carrying the bone past", function(o) setObjectInfo(o, QVX7_POSITION, 5000, 3, 0) end, false},
  {"a place keeping it inside", function(o) setObjectInfo(o, QVX7_POSITION, -5000, 3, 0) end, true},
  {"a matrix carrying it past", function(o) setObjectInfo(o, QVX7_MATRIX, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5000, 3, 0, 1) end, false},
  {"the object text carrying it past", function(o) textPlace(o, 5000, 3, 0) end, false},
  {"a group carrying it past", function(o)
    local g = make(qvx7_group, "carrier" .. o)
    setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, o)
    setGroupInfo(g, QVX7_POSITION, 5000, 3, 0)
  end, false},
  {"a group turn swinging it past", function(o) groupTurn(o, 0, 90, 0) end, false, {0, 3, -5000}},
  {"a group turn swinging it inside", function(o) groupTurn(o, 0, -90, 0) end, true, {0, 3, -5000}},
  {"a turn swinging it past", function(o) setObjectInfo(o, QVX7_ROTATION, 0, 90, 0) end, false, {0, 3, -5000}},
  {"a turn swinging it inside", function(o) setObjectInfo(o, QVX7_ROTATION, 0, -90, 0) end, true, {0, 3, -5000}},
  {"a size growing the box past", function(o) setObjectInfo(o, QVX7_SIZE, 2000000, 100, 100) end, false},
  {"a size shrinking the box", function(o) setObjectInfo(o, QVX7_SIZE, 50, 400, 50) end, true},
  {"the object text's size growing it past", function(o)
    local name = getObjectInfo(o, QVX7_NAME)
    qvx7_SetObjectInfo_2s(name, name .. "\n0,3,0\n0,0,0\n2000000,100,100\n")
  end, false},
  {"the physics moving it past", function(o)
    setObjectInfo(o, QVX7_GRAVITY, 0)
    setObjectInfo(o, QVX7_VELOCITY, 1000, 0, 0)
    for _ = 1, 20 do newtonPass(0.5) end
  end, nil},
  -- A tiled crate steps after the camera only where its tree stays inside.
  {"a tile stepping after a camera at the edge", function(o) tileAfterCamera(o, 999999.9, 125000, 999999.9) end, nil, {0, 3, 0}, 0},
  {"a tile stepping after a camera at the far edge", function(o) tileAfterCamera(o, -999999.9, 0, 5) end, nil, {0, 3, 0}, 0},
  -- A camera-facing crate turns to the camera only where its tree stays inside.
  {"a turn to the camera swinging it past", function(o)
    setObjectInfo(o, QVX7_FACE_CAMERA_Y, true)
    setCameraInfo(QVX7_POSITION, 10, 3, -5000)
    render()
  end, nil, {0, 3, -5000}},
}
-- Seeds of the sweep that carried a bone past: the object text sized the crate, its root bone went to
-- the edge and a matrix moved it (1404); a plank's bone near the edge, then a size (1405); a tiled crate, then
-- the camera put at the edge by its place (1911) and by its matrix (1912).
treeRows[#treeRows + 1] = {"seed 1404", function(o)
  setObjectInfo(o, QVX7_MATRIX, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5000, 3, 0, 1)
end, false, nil, 0, nil, function(o)
  local name = getObjectInfo(o, QVX7_NAME)
  qvx7_SetObjectInfo_2s(name, name .. "\n0,3,0\n0,0,0\n10000,250000,2000000\n")
  qvx7_SetObjectBoneInfo_2s6f(name, "None", 999000, 0, 0, 0, 0, 0)
end}
treeRows[#treeRows + 1] = {"seed 1405", function(o) setObjectInfo(o, QVX7_SIZE, 200000, 100, 100) end, false, nil, 997094, "plank"}
treeRows[#treeRows + 1] = {"seed 1911", function(o) tileAfterCamera(o, -1000000, 3, 0) end, nil, {0, 3, 0}, 0}
treeRows[#treeRows + 1] = {"seed 1912", function(o)
  setObjectInfo(o, QVX7_SIZE, 250000, 100, 250000)
  setObjectInfo(o, QVX7_TILED, true)
  setCameraInfo(QVX7_MATRIX, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 999999.9, 3, 0, 1)
  render()
end, nil, {0, 3, 0}, 0}
-- A tyre's frame lies off its joint by its rest offset: a place keeping the joint and box inside but
-- carrying the frame past is refused, on a car at its size and on one sized up first.
treeRows[#treeRows + 1] = {"a place carrying a tyre's frame past", function(o) setObjectInfo(o, QVX7_POSITION, 10.9, 3, 0) end,
  false, nil, nil, "car", nil, "RightFrontWheel"}
treeRows[#treeRows + 1] = {"a place carrying a sized tyre's frame past", function(o) setObjectInfo(o, QVX7_POSITION, 5009, 3, 0) end,
  false, nil, 0, "car", function(o)
  setObjectInfo(o, QVX7_SIZE, 500000, 100, 100)
  setBoneInfo(get(qvx7_bone, o, "RightFrontWheel"), QVX7_POSITION, 999990, 0, 0)
end, "RightFrontWheel"}
local camera = pack(getCameraInfo(QVX7_POSITION))
for _, row in ipairs(treeRows) do
  local o = make(qvx7_object, row[6] or "crate")
  local start = row[4] or {0, 3, 0}
  setObjectInfo(o, QVX7_POSITION, unpack(start))
  setBoneInfo(crateBone(o, row), QVX7_POSITION, row[5] or 999990, 0, 0)
  if row[7] then row[7](o) end
  local function placeTurnAndSize()
    local values = {}
    for _, key in ipairs({QVX7_POSITION, QVX7_ROTATION, QVX7_SIZE}) do
      for _, v in ipairs({getObjectInfo(o, key)}) do values[#values + 1] = v end
    end
    return table.concat(values, " ")
  end
  local before = placeTurnAndSize()
  local lines, console = {}, print
  print = function(line) lines[#lines + 1] = line end
  row[2](o)
  print = console
  local bone, frame = pack(getBoneInfo(crateBone(o, row), QVX7_POSITION)), pack(getBoneInfo(crateBone(o, row), QVX7_MATRIX))
  for a = 1, 3 do check.that(math.abs(bone[a]) <= 1e6, row[1] .. ": bone at " .. tostring(bone[a])) end
  for a = 13, 15 do check.that(math.abs(frame[a]) <= 1e6, row[1] .. ": bone frame at " .. tostring(frame[a])) end
  local bounds = pack(getObjectInfo(o, QVX7_BOUNDS))
  for a = 1, 6 do check.that(math.abs(bounds[a]) <= 1e6, row[1] .. ": bounds " .. tostring(bounds[a])) end
  if row[3] ~= nil then
    check.eq(placeTurnAndSize() == before, not row[3], row[1] .. ": the crate stays")
    check.eq(#lines, row[3] and 0 or 1, row[1] .. ": console lines")
  end
  delete(qvx7_object, o)
  setCameraInfo(QVX7_POSITION, unpack(camera, 1, 3))
end

-- Handles of things that went away name nothing.
local other = make(qvx7_object, "crate")
local otherMaterial = get(qvx7_material, other, 1)
delete(qvx7_object, other)
setMaterialInfo(otherMaterial, QVX7_SHININESS, 1)
check.eq(pack(getMaterialInfo(otherMaterial, QVX7_SHININESS)).n, 0, "material of a deleted object")
setObjectInfo(doll, QVX7_MODEL, "crate.wtf")
check.eq(pack(getBoneInfo(bone, QVX7_NAME)).n, 0, "bone of a replaced model")
setBoneInfo(bone, QVX7_POSITION, 1, 1, 1)
check.eq(pack(getMaterialInfo(m, QVX7_NAME)).n, 0, "material of a replaced model")
check.eq(pack(getMaterialInfo(nil, QVX7_NAME)).n, 0, "null material handle")
check.eq(pack(getBoneInfo(nil, QVX7_NAME)).n, 0, "null bone handle")

check.finish()
