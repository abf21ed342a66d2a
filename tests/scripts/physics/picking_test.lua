-- lineCollision and the hit key on a level floor and on objects made by the script: the kind of the
-- nearest hit, its exact point, the script's table of the object, and on an object's model the exact
-- point, texture coordinates, material and normal.
loadScript("Data/testlib/check.lua")

local function near(a, b) return type(a) == "number" and math.abs(a - b) < 1e-4 end
local function checkPoint(r, first, x, y, z, what)
  check.that(near(r[first], x) and near(r[first + 1], y) and near(r[first + 2], z),
    what .. ": got " .. tostring(r[first]) .. ", " .. tostring(r[first + 1]) .. ", " .. tostring(r[first + 2]))
end

-- The floor: two triangles 20 units wide at y 0, made into the level body and its box tree, with
-- u = (x + 10) / 20 and v = (z + 10) / 20 across it.
check.floor(10, true)

gObjects, gOLT = {{name = "panel"}, {name = "crate"}}, {}
local panel = make(qvx7_object, "panel")
local crate = make(qvx7_object, "crate")
-- The panel spans x 2 to 3, y 1 to 2 at z 0; the crate x -3 to -2, y 0 to 1, z 0 to 1.
setObjectInfo(panel, QVX7_POSITION, 2, 1, 0)
setObjectInfo(crate, QVX7_POSITION, -3, 0, 0)

-- A segment that crosses the panel at (2.25, 1.5, 0) and then reaches the floor at (2.25, 0, 1.5).
local through = {2.25, 2.5, -1, 2.25, -0.5, 2}

check.passes({
  function()
    check.eq(qvx7_GetMode__i(), 4, "the running game")
    local r = check.pack(lineCollision(0.3, 5, 0.2, 0.3, -5, 0.2))
    check.eq(r.n, 5, "five results")
    check.eq(r[1], 1, "the level")
    checkPoint(r, 2, 0.3, 0, 0.2, "the floor point")
    check.eq(r[5], nil, "no object on the level")

    r = check.pack(lineCollision(50, 5, 50, 50, -5, 50))
    check.that(r.n == 5 and r[1] == 0 and r[2] == 0 and r[3] == 0 and r[4] == 0 and r[5] == nil,
      "a miss gives 0, 0, 0, 0, nil")

    check.eq(lineCollision(0.3, 5, 0.2, 0.3, -5, 0.2, true), true, "any hit on the level")
    check.eq(lineCollision(50, 5, 50, 50, -5, 50, true), false, "no hit on the level")
    check.eq(lineCollision(-2.5, 5, 0.5, -2.5, 0.5, 0.5, true), false, "the any-hit test passes through objects")
    check.eq(check.pack(lineCollision(0.3, 5, 0.2, 0.3, -5, 0.2, 1)).n, 5, "a seventh argument 1 is no boolean")

    -- The nearest hit is found however far along the segment it lies, as the any-hit test finds it.
    for _, row in ipairs({{"a hit just within 65,535 units", 65534}, {"a hit 70,000 units away", 70000}}) do
      local name, height = row[1], row[2]
      check.eq(lineCollision(0.3, height, 0.2, 0.3, -5, 0.2, true), true, name .. ": any hit")
      r = check.pack(lineCollision(0.3, height, 0.2, 0.3, -5, 0.2))
      check.eq(r[1], 1, name .. ": the level")
      check.that(near(r[2], 0.3) and math.abs(r[3]) < 0.01 and near(r[4], 0.2), name .. ": the floor point")
    end

    -- The exact hit on the level, in each of its two triangles.
    for _, p in ipairs({{5, -5}, {-5, 5}}) do
      r = check.pack(getSceneInfo(QVX7_HIT, p[1], 3, p[2], p[1], -3, p[2]))
      check.eq(r[1], true, "a level hit")
      checkPoint(r, 2, p[1], 0, p[2], "the exact level point")
      check.that(near(r[5], (p[1] + 10) / 20) and near(r[6], (p[2] + 10) / 20),
        "the level's texture coordinates at " .. p[1] .. ", " .. p[2] .. ": got " .. tostring(r[5]) .. ", " .. tostring(r[6]))
      check.eq(r[7], get(qvx7_material, 0, 1), "the level's first material")
      check.that(near(math.abs(r[9]), 1), "a vertical unit normal")
    end
    check.eq(getSceneInfo(QVX7_HIT, 50, 3, 50, 50, -3, 50), false, "no level hit")
  end,
  function()
    local r = check.pack(lineCollision(unpack(through)))
    check.eq(r[1], 2, "the panel is nearer than the floor")
    -- Objects are picked by their bone boxes; the flat panel's is 0.04 thick, so the segment meets
    -- it at z -0.02.
    checkPoint(r, 2, 2.25, 1.52, -0.02, "the panel's bone box")
    check.eq(r[5], gObjects[1], "the panel's table from gOLT")

    -- Straight down onto the crate's top.
    r = check.pack(lineCollision(-2.5, 5, 0.5, -2.5, -5, 0.5))
    check.eq(r[1], 2, "the crate")
    checkPoint(r, 2, -2.5, 1, 0.5, "the crate's top")
    check.eq(r[5], gObjects[2], "the crate's table")

    -- A hidden bone is not drawn but keeps its box and triangles for hits, as its body keeps its
    -- place in the physics: the crate with every bone hidden is picked as before, and the panel with
    -- every bone hidden is hit exactly as before.
    local hidden = {}
    for _, o in ipairs({crate, panel}) do
      for b = 0, 3 do
        local bone = get(qvx7_bone, o, b)
        setBoneInfo(bone, QVX7_ENABLED, false)
        hidden[#hidden + 1] = bone
      end
    end
    r = check.pack(lineCollision(-2.5, 5, 0.5, -2.5, -5, 0.5))
    check.that(r[1] == 2 and r[5] == gObjects[2], "the crate with its bones hidden")
    checkPoint(r, 2, -2.5, 1, 0.5, "the hidden crate's top")
    r = check.pack(getObjectInfo(panel, QVX7_HIT, 2.25, 1.5, -5, 2.25, 1.5, 5))
    check.eq(r[1], true, "the exact hit on the panel with its bones hidden")
    checkPoint(r, 2, 2.25, 1.5, 0, "the hidden panel's exact point")
    for _, bone in ipairs(hidden) do setBoneInfo(bone, QVX7_ENABLED, true) end

    -- From below: the floor and the crate's bottom lie at the same distance; the level wins.
    setObjectInfo(crate, QVX7_POSITION, -3, 0, 0)
    r = check.pack(lineCollision(-2.5, -5, 0.5, -2.5, 5, 0.5))
    check.eq(r[1], 1, "the level wins a tie with an object")

    -- Objects that take no contacts are passed over in the running game, display objects always.
    setObjectInfo(panel, QVX7_NO_OBJECT_CONTACT, true)
    r = check.pack(lineCollision(unpack(through)))
    check.eq(r[1], 1, "behind the panel without object contacts: the floor")
    checkPoint(r, 2, 2.25, 0, 1.5, "the floor point behind the panel")
    setObjectInfo(panel, QVX7_NO_OBJECT_CONTACT, false)
    setObjectInfo(panel, QVX7_HUD, true)
    check.eq(lineCollision(unpack(through)), 1, "a display object is never picked")
    setObjectInfo(panel, QVX7_HUD, false)

    -- The table comes from gOLT at the time of the call; without a table there, nil.
    gOLT.o1 = nil
    r = check.pack(lineCollision(unpack(through)))
    check.that(r[1] == 2 and r[5] == nil, "nil for an object gOLT does not hold")
    gOLT = 7
    r = check.pack(lineCollision(unpack(through)))
    check.that(r[1] == 2 and r[5] == nil, "nil when gOLT is no table")
    gOLT = {}
  end,
  function()
    -- The exact hit on the panel's model: the upper left half is the second material.
    local r = check.pack(getObjectInfo(panel, QVX7_HIT, 2.25, 1.5, -5, 2.25, 1.5, 5))
    check.eq(r.n, 10, "ten values")
    check.eq(r[1], true, "hit")
    checkPoint(r, 2, 2.25, 1.5, 0, "the exact point")
    check.that(near(r[5], 0.25) and near(r[6], 0.5), "u, v 0.25, 0.5: got " .. tostring(r[5]) .. ", " .. tostring(r[6]))
    check.eq(r[7], get(qvx7_material, panel, 2), "the second material")
    check.that(near(math.abs(r[10]), 1) and near(r[8], 0) and near(r[9], 0), "the unit normal along z")

    r = check.pack(getObjectInfo(panel, QVX7_HIT, 2.75, 1.25, 5, 2.75, 1.25, -5))
    check.that(r[1] == true and near(r[5], 0.75) and near(r[6], 0.25), "the lower right half's coordinates")
    check.eq(r[7], get(qvx7_material, panel, 1), "the first material")

    r = check.pack(getObjectInfo(panel, QVX7_HIT, 5, 1.5, -5, 5, 1.5, 5))
    check.that(r.n == 10 and r[1] == false and r[2] == 0 and r[5] == 0 and r[7] == nil and r[10] == 0,
      "a miss gives false, zeros and no material")

    -- The hit follows the object when it moves.
    setObjectInfo(panel, QVX7_POSITION, 4, 1, 0)
    r = check.pack(getObjectInfo(panel, QVX7_HIT, 4.25, 1.5, -5, 4.25, 1.5, 5))
    check.that(r[1] == true and near(r[2], 4.25) and near(r[5], 0.25), "the moved panel is hit where it is now")
    check.eq(getObjectInfo(panel, QVX7_HIT, 2.25, 1.5, -5, 2.25, 1.5, 5), false, "and no longer where it was")

    -- Facing the camera turns the panel, never mirrors it: with the camera straight in front on +z,
    -- the panel facing on y, turned half round by its own matrix or not, is hit as the plain panel
    -- is, in the same half, at the same coordinates, with the normal on the same side.
    local plain = check.pack(getObjectInfo(panel, QVX7_HIT, 4.25, 1.5, -5, 4.25, 1.5, 5))
    local camera = check.pack(getCameraInfo(QVX7_POSITION))
    setCameraInfo(QVX7_POSITION, 4, 1.5, 10)
    setObjectInfo(panel, QVX7_FACE_CAMERA_Y, true)
    for _, turn in ipairs({0, 180}) do
      setObjectInfo(panel, QVX7_ROTATION, 0, turn, 0)
      r = check.pack(getObjectInfo(panel, QVX7_HIT, 4.25, 1.5, -5, 4.25, 1.5, 5))
      local what = "facing on y, turned " .. turn
      checkPoint(r, 2, 4.25, 1.5, 0, what)
      check.that(near(r[5], plain[5]) and near(r[6], plain[6]) and r[7] == plain[7],
        what .. ": the plain panel's half and coordinates: got " .. tostring(r[5]) .. ", " .. tostring(r[6]))
      check.that(near(r[10], plain[10]), what .. ": the normal's z " .. tostring(r[10]) .. ", the plain one " .. tostring(plain[10]))
    end
    setObjectInfo(panel, QVX7_FACE_CAMERA_Y, false)
    setObjectInfo(panel, QVX7_ROTATION, 0, 0, 0)
    setCameraInfo(QVX7_POSITION, unpack(camera, 1, 3))
  end,
  function()
    -- Deleting an object renumbers the later ones; the pick reports the crate under its new number.
    delete(qvx7_object, panel)
    gOLT.o1 = gObjects[2]
    local r = check.pack(lineCollision(-2.5, 5, 0.5, -2.5, -5, 0.5))
    check.that(r[1] == 2 and r[5] == gObjects[2], "the crate, now object 1")
  end,
})
