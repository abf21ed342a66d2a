-- setGroupInfo/getGroupInfo, setPathInfo/getPathInfo and setText_boxInfo/getText_boxInfo: groups
-- are filled, moved, turned and renamed; path points read back in their own and in world
-- coordinates; text boxes keep their look and measure their text; stale handles do nothing.
loadScript("Data/testlib/check.lua")

local near, checkValues = check.near, check.values
local function pack(...) return check.pack(...) end

-- Groups: two objects and a light; the centroid is the mean of their positions.
local a = make(qvx7_object, "crate")
local b = make(qvx7_object, "crate")
setObjectInfo(a, QVX7_POSITION, 0, 0, 0)
setObjectInfo(b, QVX7_POSITION, 4, 0, 0)
setLightInfo(2, QVX7_POSITION, 2, 6, 0, 1)
local g = make(qvx7_group, "g")
local h = make(qvx7_group, "h")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, a)
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, b)
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_light, 2)
checkValues(pack(getGroupInfo(g, QVX7_POSITION)), {2, 2, 0}, "centroid of two objects and a light")

-- Moving the group moves every member by the same delta.
setGroupInfo(g, QVX7_POSITION, 2, 2, 10)
checkValues(pack(getObjectInfo(a, QVX7_POSITION)), {0, 0, 10}, "object a moved")
checkValues(pack(getObjectInfo(b, QVX7_POSITION)), {4, 0, 10}, "object b moved")
checkValues(pack(getLightInfo(2, QVX7_POSITION)), {2, 6, 10, 1}, "the light moved")

-- Turning: positions turn about the centroid, the objects' own angles follow; the mean angle reads back.
setGroupInfo(g, QVX7_GROUP_REMOVE, qvx7_light, 2)
setGroupInfo(g, QVX7_ROTATION, 0, 60, 0)
checkValues(pack(getGroupInfo(g, QVX7_ROTATION)), {0, 60, 0}, "mean angles")
checkValues(pack(getGroupInfo(g, QVX7_POSITION)), {2, 0, 10}, "the centroid stays while turning")
local ax, ay, az = getObjectInfo(a, QVX7_POSITION)
check.that(near((ax - 2) ^ 2 + (az - 10) ^ 2, 4) and not near(az, 10), "object a turned about the centroid: " .. ax .. "," .. az)
check.that(near(select(2, getObjectInfo(a, QVX7_ROTATION)), 60), "object a faces the new way")

-- Angles are averaged as numbers: 350 and 10 give 180.
setObjectInfo(a, QVX7_ROTATION, -10, 0, 0)
setObjectInfo(b, QVX7_ROTATION, 10, 0, 0)
checkValues(pack(getGroupInfo(g, QVX7_ROTATION)), {180, 0, 0}, "350 and 10 average to 180")
-- The mean is held as a turn: a normal turn shared over two members gives no subnormal one, but 0.
setObjectInfo(a, QVX7_ROTATION, 0, 0, 1.2e-38)
setObjectInfo(b, QVX7_ROTATION, 0, 0, 0)
check.that(select(3, getObjectInfo(a, QVX7_ROTATION)) > 0, "object a keeps its turn of 1.2e-38")
check.eq(select(3, getGroupInfo(g, QVX7_ROTATION)), 0, "1.2e-38 and 0 average to 0")

-- Membership: an object added to h leaves g; nested groups count with their members.
setGroupInfo(h, QVX7_GROUP_ADD, qvx7_object, b)
checkValues(pack(getGroupInfo(g, QVX7_POSITION)), {getObjectInfo(a, QVX7_POSITION)}, "g holds only a now")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_group, h)
local bx, by, bz = getObjectInfo(b, QVX7_POSITION)
local cx, cy, cz = getObjectInfo(a, QVX7_POSITION)
checkValues(pack(getGroupInfo(g, QVX7_POSITION)), {(bx + cx) / 2, (by + cy) / 2, (bz + cz) / 2}, "nested member counts")
-- Cycles are refused: h cannot take g (which holds h), nor itself.
setGroupInfo(h, QVX7_GROUP_ADD, qvx7_group, g)
setGroupInfo(h, QVX7_GROUP_ADD, qvx7_group, h)
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_group, g)
checkValues(pack(getGroupInfo(h, QVX7_POSITION)), {bx, by, bz}, "h still holds b alone")
setGroupInfo(g, QVX7_POSITION, 0, 0, 0)   -- walks end
checkValues(pack(getGroupInfo(g, QVX7_POSITION)), {0, 0, 0}, "moved with its nested group")
-- Bad things to add change nothing.
for _, row in ipairs({{qvx7_object, 0}, {qvx7_object, 99}, {qvx7_light, 0}, {qvx7_light, 9}, {qvx7_group, nil},
                      {7, 1}, {0, 1}}) do
  setGroupInfo(h, QVX7_GROUP_ADD, row[1], row[2])
end
checkValues(pack(getGroupInfo(h, QVX7_POSITION)), {getObjectInfo(b, QVX7_POSITION)}, "h unchanged by bad adds")

-- The camera is in one group at most, as an object is: added to g, then to h twice, a move of h
-- moves it once.
setCameraInfo(QVX7_POSITION, 0, 2, 10)
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_camera, 0)
setGroupInfo(h, QVX7_GROUP_ADD, qvx7_camera, 0)
setGroupInfo(h, QVX7_GROUP_ADD, qvx7_camera, 0)
local hx, hy, hz = getGroupInfo(h, QVX7_POSITION)
setGroupInfo(h, QVX7_POSITION, hx + 10, hy, hz)
checkValues(pack(getCameraInfo(QVX7_POSITION)), {10, 2, 10}, "the camera moved once with h")

-- Names: a taken name is refused; unknown keys give nothing.
setGroupInfo(h, QVX7_NAME, "g")
check.eq(getGroupInfo(h, QVX7_NAME), "h", "a taken group name is refused")
setGroupInfo(h, QVX7_NAME, "h2")
check.eq(getGroupInfo(h, QVX7_NAME), "h2", "renamed")
check.eq(get(qvx7_group, "h2"), h, "found by the new name")
check.eq(pack(getGroupInfo(h, QVX7_SIZE)).n, 0, "unknown group key")

-- A deleted group's handle names nothing.
delete(qvx7_group, h)
check.eq(pack(getGroupInfo(h, QVX7_NAME)).n, 0, "deleted group reads nothing")
setGroupInfo(h, QVX7_GROUP_ADD, qvx7_object, a)
setGroupInfo(h, QVX7_POSITION, 5, 5, 5)
checkValues(pack(getGroupInfo(g, QVX7_POSITION)), {getObjectInfo(a, QVX7_POSITION)}, "g lost its deleted member only")
check.eq(pack(getGroupInfo(nil, QVX7_NAME)).n, 0, "a null handle reads nothing")

-- Level paths: points are set and read, in range only.
qvx7_CreatePath_s("route")
local p = get(qvx7_path, 0, "route")
qvx7_SetPathInfo_is(1, "1,2,3\n4,5,6")
check.eq(getPathInfo(p, QVX7_COUNT), 2, "two points")
check.eq(getPathInfo(p, QVX7_NAME), "route", "path name")
setPathInfo(p, 2, QVX7_POSITION, 7, 8, 9)
checkValues(pack(getPathInfo(p, QVX7_POSITION, 2)), {7, 8, 9}, "point 2 set")
checkValues(pack(getPathInfo(p, QVX7_WORLD_POSITION, 2)), {7, 8, 9}, "a level point is its own world point")
setPathInfo(p, 1, QVX7_NAME, 0, 0, 0)
checkValues(pack(getPathInfo(p, QVX7_POSITION, 1)), {1, 2, 3}, "only key 17 sets")
for _, n in ipairs({0, 3, -1}) do
  setPathInfo(p, n, QVX7_POSITION, 0, 0, 0)
  check.eq(pack(getPathInfo(p, QVX7_POSITION, n)).n, 0, "point " .. n .. " names nothing")
end
-- A new path moves the array: the old handle is checked, a fresh one works.
qvx7_CreatePath_s("other")
p = get(qvx7_path, 0, "route")
checkValues(pack(getPathInfo(p, QVX7_POSITION, 2)), {7, 8, 9}, "point 2 after the array moved")
qvx7_DeletePath_i(1)
check.eq(pack(getPathInfo(p, QVX7_POSITION, 1)).n, 0, "a deleted path's handle beyond the array names nothing")

-- A model's path follows its object in world coordinates.
local r = make(qvx7_object, "railcrate")
local rail = get(qvx7_path, r, "rail")
check.that(rail ~= nil, "the model path is found")
local lx, ly, lz = getPathInfo(rail, QVX7_POSITION, 2)
setObjectInfo(r, QVX7_POSITION, 10, 20, 30)
setObjectInfo(r, QVX7_ROTATION, 0, 0, 0)
checkValues(pack(getPathInfo(rail, QVX7_WORLD_POSITION, 2)), {lx + 10, ly + 20, lz + 30}, "world point follows the object")
setObjectInfo(r, QVX7_ROTATION, 0, 90, 0)
local m = pack(getObjectInfo(r, QVX7_MATRIX))
checkValues(pack(getPathInfo(rail, QVX7_WORLD_POSITION, 2)),
            {m[1] * lx + m[5] * ly + m[9] * lz + m[13], m[2] * lx + m[6] * ly + m[10] * lz + m[14],
             m[3] * lx + m[7] * ly + m[11] * lz + m[15]}, "world point turns with the object")
-- A model's point is taken as far out as the widest body from the model's origin (250000 on an axis);
-- beyond that it is refused, as NaN is, and the world point of the turned object stays finite.
setObjectInfo(r, QVX7_ROTATION, 0, 45, 0)
for _, row in ipairs({{{2.5e5, -2.5e5, 2.5e5}, true}, {{250001, 0, 0}, false}, {{1e6, 0, 0}, false}, {{3e38, 3e38, 3e38}, false}, {{0, -3e38, 0}, false}}) do
  local v = row[1]
  setPathInfo(rail, 2, QVX7_POSITION, 1, 2, 3)
  setPathInfo(rail, 2, QVX7_POSITION, v[1], v[2], v[3])
  checkValues(pack(getPathInfo(rail, QVX7_POSITION, 2)), row[2] and v or {1, 2, 3}, "point " .. v[1] .. "," .. v[2] .. "," .. v[3])
  for _, c in ipairs(pack(getPathInfo(rail, QVX7_WORLD_POSITION, 2))) do
    check.that(c == c and math.abs(c) < math.huge, "world point of " .. v[1] .. " finite: " .. tostring(c))
  end
end
delete(qvx7_object, r)
check.eq(pack(getPathInfo(rail, QVX7_COUNT)).n, 0, "the path of a deleted object names nothing")

-- Text boxes.
local t = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
local rows = {
  {QVX7_COLOR, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}},
  -- Held to the 16 bits the record keeps, never wrapped.
  {QVX7_POSITION, {70000, -1e12}, {32767, -32768}},
  {QVX7_POSITION, {12.9, 34.2}, {12, 34}},
  {QVX7_SIZE, {16.7}, {16}},
  {QVX7_TEXT, {"Hello"}, {"Hello"}},
  {QVX7_FONT, {"Data/FontPngs/default32_1.png"}, {"Data/FontPngs/default32_1.png"}},
  {QVX7_TEXT, {string.rep("x", 9000)}, {string.rep("x", 8191)}},
}
for _, row in ipairs(rows) do
  setText_boxInfo(t, row[1], unpack(row[2]))
  checkValues(pack(getText_boxInfo(t, row[1])), row[3], "text box key " .. row[1])
end
setText_boxInfo(t, QVX7_TEXT, "Hello")
setText_boxInfo(t, QVX7_SIZE, 32)
local left, top, right, bottom = getText_boxInfo(t, QVX7_BOUNDS)
check.eq(left, 12, "bounds left")
check.that(right > left and bottom > top, "the text was measured")
setText_boxInfo(t, QVX7_TEXT, "Hello Hello")
check.that(select(3, getText_boxInfo(t, QVX7_BOUNDS)) > right, "a longer text is wider")
setText_boxInfo(t, QVX7_TEXT, nil)
check.eq(getText_boxInfo(t, QVX7_TEXT), "Hello Hello", "a missing text changes nothing")
setText_boxInfo(t, QVX7_FONT, "no such font")
check.eq(getText_boxInfo(t, QVX7_FONT), "", "no font")
for _, n in ipairs({0, t + 1}) do
  setText_boxInfo(n, QVX7_TEXT, "x")
  check.eq(pack(getText_boxInfo(n, QVX7_TEXT)).n, 0, "text box " .. n .. " names nothing")
end
check.eq(pack(getText_boxInfo(t, QVX7_NAME)).n, 0, "unknown text box key")

check.finish()
