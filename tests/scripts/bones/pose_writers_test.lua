-- Every writer of an object's pose that a script reaches, first one by one and then in seeded random
-- orders, with frames drawn between: in the step of each write and after it and a frame, what a
-- script reads of every object's pose (each bone's matrix, the bounds, and where two segments meet
-- the model) is what a posing made afresh gives, so that an object never keeps a pose its inputs no
-- longer make, whether it is still, drawn or too far away to be drawn.
loadScript("Data/testlib/check.lua")

check.floor(20)

-- The doll with two animations: "Kick" turns and moves the right leg and turns the left over half a
-- minute (a loaded machine's frames can be long); "Hop" sets the left leg at the start of each repeat.
local animations = "#Animations:\n2\n" ..
  "Kick\n2\n0,30\nmorph=2,0,0.2,0,60,0,10\n0,30\nmorph=3,0,0,0,-30,0,0\n" ..
  "Hop\n1\n0,0.5\nset=3,0,0.25,0,0,15,25\n"
local doll = check.readFile("Data/WTF/doll.wtf")
check.writeFile("Data/WTF/dancer.wtf", (doll:gsub("#Animations:\n0\n$", animations)))

local dancer = make(qvx7_object, "dancer")
local objects = {dancer}

-- The level-of-detail distances that draw the objects, and whether shorter ones, which leave every
-- object undrawn, are in force.
local drawnDistances = check.pack(getSceneInfo(QVX7_LOD_DISTANCES))
local farDistances = {0.001, 0.002, 0.003, 0.004}
local undrawn = false

-- The object's bones, the root first; none for a model without bones.
local function bones(o)
  local root = get(qvx7_bone, o, 0)
  if not root then return {} end
  local list = {root}
  for b = 1, 64 do
    local bone = get(qvx7_bone, o, b)
    if bone == root then break end
    list[#list + 1] = bone
  end
  return list
end

-- What a script reads of the object's pose (nil read as false, so that the values keep their places).
local function readPose(o)
  local values = {}
  local function add(...)
    for i = 1, select("#", ...) do
      local v = select(i, ...)
      if v == nil then v = false end
      values[#values + 1] = v
    end
  end
  for _, bone in ipairs(bones(o)) do add(getBoneInfo(bone, QVX7_MATRIX)) end
  local b = check.pack(getObjectInfo(o, QVX7_BOUNDS))
  add(unpack(b, 1, b.n))
  local x, y, z = (b[1] + b[2]) / 2, b[3] + 0.25 * (b[4] - b[3]), (b[5] + b[6]) / 2
  add(getObjectInfo(o, QVX7_HIT, x, b[4] + 1, z, x, b[3] - 1, z))    -- down through the middle
  add(getObjectInfo(o, QVX7_HIT, b[1] - 1, y, z, b[2] + 1, y, z))    -- across the legs
  return values
end

-- What a posing made afresh reads: the root bone's turn written back as it is, which no posing may
-- skip, and a frame that draws the object. Drawing steps neither physics nor animations.
local function freshPose(o)
  if undrawn then setSceneInfo(QVX7_LOD_DISTANCES, unpack(drawnDistances, 1, 4)) end
  render()
  local root = get(qvx7_bone, o, 0)
  if root then setBoneInfo(root, QVX7_ROTATION, getBoneInfo(root, QVX7_ROTATION)) end
  render()
  local values = readPose(o)
  if undrawn then setSceneInfo(QVX7_LOD_DISTANCES, unpack(farDistances)) end
  return values
end

local function same(a, b)
  if type(a) == "number" and type(b) == "number" then return a == b or math.abs(a - b) < 1e-4 end
  return a == b
end

local function compare(kept, fresh, what)
  check.eq(#kept, #fresh, what .. ": values read")
  for i = 1, #fresh do
    if not same(kept[i], fresh[i]) then
      check.fail(what .. ": value " .. i .. " reads " .. tostring(kept[i]) .. ", posed afresh " .. tostring(fresh[i]))
      break
    end
  end
end

-- The one comparison, made first in the step of the write (no frame between the write and the read)
-- and then after a pass of the game and a frame: each object's pose as a script reads it against a
-- fresh posing. After the pass, the first reading only settles what reading does itself (a ragdoll's
-- place is read back from its body); the frame after it poses the object as it is kept.
local function checkPoses(what)
  local inStep = {}
  for k, o in ipairs(objects) do inStep[k] = readPose(o) end
  for k, o in ipairs(objects) do compare(inStep[k], freshPose(o), what .. ", in its step, object " .. k) end
  check.wait(1)
  for k, o in ipairs(objects) do
    readPose(o)
    render()
    local kept = readPose(o)
    compare(kept, freshPose(o), what .. ", object " .. k)
  end
end

local function bone(name) return get(qvx7_bone, dancer, name) end

-- The writers, each given a random number source (math.random or a fixed stand-in).
local writers = {
  turn = function(r) setObjectInfo(dancer, QVX7_ROTATION, r(-90, 90), r(-180, 180), r(-90, 90)) end,
  move = function(r) setObjectInfo(dancer, QVX7_POSITION, r(-3, 3), r(1, 4), r(-3, 3)) end,
  size = function(r) setObjectInfo(dancer, QVX7_SIZE, r(50, 200), r(50, 200), r(50, 200)) end,
  matrix = function(r)
    local a = math.rad(r(-180, 180))
    setObjectInfo(dancer, QVX7_MATRIX, math.cos(a), 0, -math.sin(a), 0, 0, 1, 0, 0, math.sin(a), 0, math.cos(a), 0,
                  r(-3, 3), r(1, 4), r(-3, 3), 1)
  end,
  kick = function() setObjectInfo(dancer, QVX7_ANIMATION, "Kick", 0, false) end,
  hop = function() setObjectInfo(dancer, QVX7_ANIMATION, "Hop", 0, true) end,
  stop = function() setObjectInfo(dancer, QVX7_ANIMATION, "STOP", 0, false) end,
  stopAndRest = function() setObjectInfo(dancer, QVX7_ANIMATION, "STOP", 0, true) end,
  boneTurn = function(r) setBoneInfo(bone("rleg"), QVX7_ROTATION, r(-90, 90), r(-90, 90), r(-90, 90)) end,
  boneMove = function(r) setBoneInfo(bone("lleg"), QVX7_POSITION, r(-1, 1), r(-1, 1), r(-1, 1)) end,
  boneHide = function() setBoneInfo(bone("rleg"), QVX7_ENABLED, false) end,
  boneShow = function() setBoneInfo(bone("rleg"), QVX7_ENABLED, true) end,
  otherModel = function() setObjectInfo(dancer, QVX7_MODEL, "doll.wtf") end,
  ownModel = function() setObjectInfo(dancer, QVX7_MODEL, "dancer.wtf") end,
  lowDetail = function() setObjectInfo(dancer, QVX7_LOW_DETAIL_MODEL, "doll.wtf") end,
  ownDetail = function() setObjectInfo(dancer, QVX7_LOW_DETAIL_MODEL, "") end,
  shadowModel = function() setObjectInfo(dancer, QVX7_CAST_SHADOW, true, "crate.wtf") end,
  ownShadow = function() setObjectInfo(dancer, QVX7_CAST_SHADOW, true, "dancer.wtf") end,
  copy = function(r)
    local o = make(qvx7_object, "dancer")
    setObjectInfo(o, QVX7_POSITION, r(-6, 6), 1, r(-6, 6))
    objects[#objects + 1] = o
  end,
  dropCopy = function()
    if #objects > 1 then delete(qvx7_object, table.remove(objects)) end
  end,
  launch = function(r) setObjectInfo(dancer, QVX7_VELOCITY, r(-2, 2), r(2, 6), r(-2, 2)) end,
  spin = function(r) setObjectInfo(dancer, QVX7_OMEGA, r(-3, 3), r(-3, 3), r(-3, 3)) end,
  push = function(r) setObjectInfo(dancer, QVX7_IMPULSE, 0, 0.5, 0, r(-2, 2), 0, r(-2, 2)) end,
  ragdoll = function() setObjectInfo(dancer, QVX7_RAGDOLL, true) end,
  standUp = function() setObjectInfo(dancer, QVX7_RAGDOLL, false) end,
  wait = function() check.wait(10) end,
  hudOn = function() setObjectInfo(dancer, QVX7_HUD, true) end,
  hudOff = function() setObjectInfo(dancer, QVX7_HUD, false) end,
  tiledOn = function() setObjectInfo(dancer, QVX7_TILED, true) end,
  tiledOff = function() setObjectInfo(dancer, QVX7_TILED, false) end,
  faceX = function() setObjectInfo(dancer, QVX7_FACE_CAMERA_X, true) end,
  faceY = function() setObjectInfo(dancer, QVX7_FACE_CAMERA_Y, true) end,
  faceOff = function()
    setObjectInfo(dancer, QVX7_FACE_CAMERA_X, false)
    setObjectInfo(dancer, QVX7_FACE_CAMERA_Y, false)
  end,
  camera = function(r) setCameraInfo(QVX7_POSITION, r(-8, 8), r(2, 8), r(6, 14)) end,
  undrawn = function()
    undrawn = true
    setSceneInfo(QVX7_LOD_DISTANCES, unpack(farDistances))
  end,
  drawn = function()
    undrawn = false
    setSceneInfo(QVX7_LOD_DISTANCES, unpack(drawnDistances, 1, 4))
  end,
}

-- The values of the rows run one by one: a point inside each range, off its middle.
local function fixed(lo, hi) return lo + 0.6 * (hi - lo) end

local rows = {
  -- A turned leg goes back to rest with the animation's stop that resets the bones.
  "boneTurn", "wait", "stopAndRest",
  "kick", "wait", "stopAndRest",
  "hop", "wait", "stop",
  "turn", "move", "size", "matrix", "boneTurn", "boneMove", "stopAndRest", "boneHide", "boneShow",
  "otherModel", "boneTurn", "ownModel", "lowDetail", "boneTurn", "ownDetail", "shadowModel", "kick", "wait",
  "ownShadow", "copy", "boneTurn", "dropCopy", "launch", "wait", "spin", "push", "wait",
  "ragdoll", "wait", "standUp", "wait",
  -- The same writers while no object is drawn: reads pose what no frame does.
  "undrawn", "stopAndRest", "boneTurn", "boneMove", "stopAndRest", "kick", "wait", "stop", "turn", "move", "size", "matrix",
  "spin", "wait", "copy", "boneTurn", "dropCopy", "ragdoll", "wait", "standUp", "wait", "drawn",
  -- Poses that follow the camera, and a model swap read in its step.
  "hudOn", "boneTurn", "hudOff", "tiledOn", "boneTurn", "move", "camera", "tiledOff", "faceY", "camera",
  "boneTurn", "faceOff", "faceX", "move", "faceOff", "otherModel", "ownModel",
}

-- A reader of every object (lineCollision) in the step the camera moved, with no read of one object
-- between, meets an object that follows the camera where it now stands, as a read of that object and
-- the next frame do. Segments across the box the object had at the last frame: at two heights, three
-- along x and three along z.
local function picksAcross(b)
  local hits = {}
  for _, fy in ipairs({0.3, 0.8}) do
    local y = b[3] + fy * (b[4] - b[3])
    for _, f in ipairs({0.1, 0.5, 0.9}) do
      local x, z = b[1] + f * (b[2] - b[1]), b[5] + f * (b[6] - b[5])
      for _, segment in ipairs({{x, y, b[5] - 5, x, y, b[6] + 5}, {b[1] - 5, y, z, b[2] + 5, y, z}}) do
        local hit = check.pack(lineCollision(unpack(segment)))
        for i = 1, hit.n do
          hits[#hits + 1] = type(hit[i]) == "number" and string.format("%.4f", hit[i]) or tostring(hit[i])
        end
        hits[#hits + 1] = "|"
      end
    end
  end
  return table.concat(hits, " ")
end

local followerRows = {
  {name = "facing the camera on y", key = QVX7_FACE_CAMERA_Y, from = {30, 2, 10}, to = {40, 2, 0.5}},
  {name = "facing the camera on x", key = QVX7_FACE_CAMERA_X, from = {30, 2, 10}, to = {30, 12, 1}},
  {name = "tiled", key = QVX7_TILED, from = {30, 2, 10}, to = {34.5, 2, 14.5}},
}

local function checkPicksAfterCameraMoves()
  local camera = check.pack(getCameraInfo(QVX7_POSITION))
  for _, row in ipairs(followerRows) do
    local o = make(qvx7_object, "dancer")
    setObjectInfo(o, QVX7_WEIGHT, 0)
    setObjectInfo(o, QVX7_POSITION, 30, 1, 0)
    setObjectInfo(o, row.key, true)
    setCameraInfo(QVX7_POSITION, unpack(row.from))
    render()
    local b = check.pack(getObjectInfo(o, QVX7_BOUNDS))
    local before = picksAcross(b)
    setCameraInfo(QVX7_POSITION, unpack(row.to))
    local inStep = picksAcross(b)
    getObjectInfo(o, QVX7_BOUNDS)
    check.eq(inStep, picksAcross(b), row.name .. ": picks in the step of the camera move, against a read of the object")
    render()
    check.eq(inStep, picksAcross(b), row.name .. ": picks in the step of the camera move, against the next frame")
    check.that(inStep ~= before, row.name .. ": the camera move changes what the picks meet")
    delete(qvx7_object, o)
  end
  setCameraInfo(QVX7_POSITION, unpack(camera, 1, 3))
end

-- A tiled object's bones stay by the place it is drawn at, which steps after the camera, however
-- far that is from its body: animations and bone turns are kept there as anywhere else.
local function checkTiledFarFromItsBody()
  local camera = check.pack(getCameraInfo(QVX7_POSITION))
  for _, x in ipairs({-20000, -90000}) do
    local o = make(qvx7_object, "dancer")
    setObjectInfo(o, QVX7_WEIGHT, 0)
    setObjectInfo(o, QVX7_POSITION, x, 1, 0)
    setObjectInfo(o, QVX7_TILED, true)
    setCameraInfo(QVX7_POSITION, 990000, 2, 3)
    render()
    setObjectInfo(o, QVX7_ANIMATION, "Kick", 0, false)
    check.wait(5)
    local what = "tiled object at x " .. x .. ", camera at x 990000"
    check.that(getBoneInfo(get(qvx7_bone, o, "rleg"), QVX7_ROTATION) ~= 0, what .. ": the kick turns the right leg")
    local lleg = get(qvx7_bone, o, "lleg")
    setBoneInfo(lleg, QVX7_ROTATION, 30, 0, 0)
    check.that(check.near(getBoneInfo(lleg, QVX7_ROTATION), 30), what .. ": a bone turn is kept")
    delete(qvx7_object, o)
  end
  setCameraInfo(QVX7_POSITION, unpack(camera, 1, 3))
end

-- An object facing the camera with the camera at its place, or on the axis it keeps, has no
-- direction to turn to: it keeps its own turn, so its bones stay a rotation, its box keeps its
-- depth and a segment through it meets it.
local function checkFacingWithNoSightLine()
  local camera = check.pack(getCameraInfo(QVX7_POSITION))
  local o = make(qvx7_object, "dancer")
  setObjectInfo(o, QVX7_WEIGHT, 0)
  setObjectInfo(o, QVX7_POSITION, 3, 5, 7)
  local faceRows = {
    {name = "X kept, camera at its place", key = QVX7_FACE_CAMERA_X, camera = {3, 5, 7}},
    {name = "Y kept, camera at its place", key = QVX7_FACE_CAMERA_Y, camera = {3, 5, 7}},
    {name = "Z kept, camera at its place", key = QVX7_FACE_CAMERA_Z, camera = {3, 5, 7}},
    {name = "X kept, camera on x", key = QVX7_FACE_CAMERA_X, camera = {50, 5, 7}},
    {name = "Y kept, camera above", key = QVX7_FACE_CAMERA_Y, camera = {3, 50, 7}},
    {name = "Z kept, camera on z", key = QVX7_FACE_CAMERA_Z, camera = {3, 5, 60}},
  }
  for _, row in ipairs(faceRows) do
    for _, key in ipairs({QVX7_FACE_CAMERA_X, QVX7_FACE_CAMERA_Y, QVX7_FACE_CAMERA_Z}) do
      setObjectInfo(o, key, key == row.key)
    end
    setCameraInfo(QVX7_POSITION, unpack(row.camera))
    render()
    local m = check.pack(getBoneInfo(get(qvx7_bone, o, 1), QVX7_MATRIX))
    for c = 0, 2 do
      local length = math.sqrt(m[4 * c + 1] ^ 2 + m[4 * c + 2] ^ 2 + m[4 * c + 3] ^ 2)
      check.that(math.abs(length - 1) < 1e-4, row.name .. ": bone matrix column " .. (c + 1) .. " is " .. length .. " long")
    end
    local b = check.pack(getObjectInfo(o, QVX7_BOUNDS))
    check.that(b[2] - b[1] > 0.1 and b[4] - b[3] > 0.1 and b[6] - b[5] > 0.1, row.name .. ": the box keeps its depth")
    check.eq(lineCollision(3, 50, 7.01, 3, -50, 7.01), 2, row.name .. ": a segment down through it meets it")
  end
  delete(qvx7_object, o)
  setCameraInfo(QVX7_POSITION, unpack(camera, 1, 3))
end

local names = {}
for name in pairs(writers) do names[#names + 1] = name end
table.sort(names)  -- pairs gives no fixed order: the seeds pick from a sorted list

check.run(function()
  checkPoses("at the start")
  writers.kick()
  check.wait(5)
  check.that(getBoneInfo(bone("rleg"), QVX7_ROTATION) ~= 0, "the kick has turned the right leg")
  for i, name in ipairs(rows) do
    writers[name](fixed)
    checkPoses("row " .. i .. " (" .. name .. ")")
  end
  for _, seed in ipairs({11, 29}) do
    math.randomseed(seed)
    local function r(lo, hi) return lo + (hi - lo) * math.random() end
    for step = 1, 30 do
      local name = names[math.random(#names)]
      writers[name](r)
      checkPoses("seed " .. seed .. ", step " .. step .. " (" .. name .. ")")
    end
  end
  checkPicksAfterCameraMoves()
  checkTiledFarFromItsBody()
  checkFacingWithNoSightLine()
end)
