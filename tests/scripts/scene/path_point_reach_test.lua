-- One rule for where a level path point may be, on every route a script or a file gives one: as far
-- out as an object's place (1000000 on each axis) it is taken, beyond that it is refused. A model's
-- path point is read in the world through its object's matrix, as a vertex is, so it is held as
-- vertices are: to the widest body (250000 on each axis) from the model's origin. setPathInfo keeps
-- the point as it was, the path text command leaves its line out, a model file holding such a point
-- is not loaded and a mesh import of one imports nothing, each of those two with a console line
-- naming the file. (The path-point tool's drag is held to the same rule: tests/scripts/editor.)
loadScript("Data/testlib/check.lua")

local rail = check.readFile("Data/WTF/railcrate.wtf")

-- Rows: the case, the point as file text. Whether a route takes it follows from the route's reach.
local points = {
  {"the widest body on every axis", "250000,-250000,250000"},
  {"just beyond the widest body on one axis", "0,250001,0"},
  {"the farthest place on every axis", "1000000,-1000000,1000000"},
  {"just beyond it on one axis", "0,1000001,0"},
  {"far beyond on every axis", "3e38,3e38,3e38"},
}
-- A short seeded sweep: each coordinate a digit times a power of ten, mostly up to 1e7, now and then
-- 1e37, either sign.
math.randomseed(13)
for n = 1, 8 do
  local text = {}
  for k = 1, 3 do
    local digit, power = math.random(9), math.random(0, 8)
    if power == 8 then power = 37 end
    local sign = math.random(2) == 1 and "-" or ""
    text[k] = sign .. digit .. "e" .. power
  end
  points[#points + 1] = {"swept point " .. n, table.concat(text, ",")}
end

local function numbers(text)
  local x, y, z = text:match("^%s*([^,]+),([^,]+),([^,\n]+)")
  return check.pack(tonumber(x), tonumber(y), tonumber(z))
end

local function pathCount()
  return select(2, qvx7_GetPathsList__s():gsub("\n", ""))
end

-- Rows: the route, a function that gives it the point of row i and answers with the point taken (nil
-- for none) and the file whose refusal the console names (nil when the route says nothing), and the
-- farthest the route takes a point on an axis.
local routes = {
  {"setPathInfo", function(text)
    qvx7_CreatePath_s("set")
    qvx7_SetPathInfo_is(pathCount(), "1,2,3")
    local p = get(qvx7_path, 0, "set")
    local v = numbers(text)
    setPathInfo(p, 1, QVX7_POSITION, v[1], v[2], v[3])
    local taken = check.pack(getPathInfo(p, QVX7_POSITION, 1))
    qvx7_DeletePath_i(pathCount())
    return not check.near(taken[1], 1) and taken or nil
  end, 1e6},
  {"the path text command", function(text)
    qvx7_CreatePath_s("text")
    qvx7_SetPathInfo_is(pathCount(), "1,2,3\n" .. text)
    local second = qvx7_GetPathInfo_i_s(pathCount()):match("\n(.*)$")
    qvx7_DeletePath_i(pathCount())
    return second and numbers(second) or nil
  end, 1e6},
  {"a model file's path", function(text, i)
    local file = "Data/WTF/farrail" .. i .. ".wtf"
    check.writeFile(file, (rail:gsub("rail\n2\n0,0,0\n1,2,3\n", "rail\n1\n" .. text .. "\n")))
    local o = make(qvx7_object, "farrail" .. i)
    if o == nil or o == 0 then return nil, file end
    local path = get(qvx7_path, o, "rail")
    local taken = check.pack(getPathInfo(path, QVX7_POSITION, 1))
    for _, turn in ipairs({{0, 45, 0}, {45, 45, 0}}) do
      setObjectInfo(o, QVX7_ROTATION, turn[1], turn[2], turn[3])
      for _, c in ipairs(check.pack(getPathInfo(path, QVX7_WORLD_POSITION, 1))) do
        check.that(math.abs(c) <= 1e6, file .. ": its world point is within reach: " .. tostring(c))
      end
    end
    delete(qvx7_object, o)
    return taken, file
  end, 250000},
  {"setPathInfo on a model's path", function(text)
    local o = make(qvx7_object, "railcrate")
    setObjectInfo(o, QVX7_POSITION, 20000, 0, 0)
    local path = get(qvx7_path, o, "rail")
    local v = numbers(text)
    setPathInfo(path, 1, QVX7_POSITION, v[1], v[2], v[3])
    local taken = check.pack(getPathInfo(path, QVX7_POSITION, 1))
    delete(qvx7_object, o)
    return (taken[1] ~= 0 or taken[2] ~= 0 or taken[3] ~= 0) and taken or nil
  end, 250000},
  {"the mesh import", function(text, i)
    local file = "Data/farwalk" .. i .. ".wtf"
    check.writeFile(file, "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n0\n" ..
      "#Vertices:\n3\n0,0,0,0\n660,0,0,0\n0,0,660,0\n#Paths:\n1\nwalk" .. i .. "\n1\n" .. text .. "\n#Groups:\n0\n" ..
      "#Edges:\n0\n#Materials:\n1\nStone\n1\nsmooth=1\n1\n0,2,1,0,0,1,0,0,1\n#Animations:\n0")
    local before = pathCount()
    loadMesh(file)
    if pathCount() == before then return nil, file end
    local taken = numbers(qvx7_GetPathInfo_i_s(pathCount()))
    qvx7_DeletePath_i(pathCount())
    return taken, file
  end, 1e6},
}

for _, route in ipairs(routes) do
  for i, row in ipairs(points) do
    local what, text = route[1] .. ", " .. row[1], row[2]
    local takes = true
    for _, c in ipairs(numbers(text)) do takes = takes and math.abs(c) <= route[3] end
    local lines, console = {}, print
    print = function(line) lines[#lines + 1] = tostring(line) end
    local ok, taken, file = pcall(route[2], text, i)
    print = console
    check.that(ok, what .. ": " .. tostring(taken))
    if takes then
      local expected = numbers(text)
      check.values(taken or {n = 0}, {expected[1], expected[2], expected[3]}, what .. ": taken")
    else
      check.eq(taken, nil, what .. ": refused")
    end
    if file and not takes then
      local named = false
      for _, line in ipairs(lines) do named = named or line:find(file, 1, true) ~= nil end
      check.that(named, what .. ": a console line names " .. file .. " (" .. table.concat(lines, " | ") .. ")")
    end
  end
end

check.finish()
