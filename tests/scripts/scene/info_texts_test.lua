-- The info texts of lights, the camera, groups and objects: what a getter writes, its setter reads
-- back without change; numbers out of range, places beyond the world's reach, short texts and
-- over-long words do no harm.
loadScript("Data/testlib/check.lua")

-- Lights: a text read back onto the light gives the same text.
setLightInfo(3, QVX7_POSITION, 1, 2, 3, 1)
setLightInfo(3, QVX7_DIFFUSE, 0.5, 0.25, 0.125, 1)
setLightInfo(3, QVX7_SPOTLIGHT, 0, -1, 0, 30, 4)
setLightInfo(3, QVX7_LINEAR_ATTENUATION, 0.5)
setLightInfo(3, QVX7_ENABLED, true)
local light = qvx7_GetLightInfo_i_s(3)
check.eq(select(2, light:gsub("\n", "")), 7, "seven lines")
check.eq(light:sub(1, 5), "true\n", "enabled first")
qvx7_SetLightInfo_is(3, light)
check.eq(qvx7_GetLightInfo_i_s(3), light, "light round trip")

-- Attenuation factors too small for six decimals are written so that they read back as they were,
-- and ones six decimals hold are written in them. Rows: the case, the three factors, the text's line.
local attenuationRows = {
  {"six decimals", {1, 0.5, 0.25}, "1.000000,0.500000,0.250000"},
  {"a tiny quadratic factor", {1, 0, 1e-7}, "1.000000,0.000000,1.00000001e-07"},
  {"all tiny", {3e-30, 2e-20, 1.5e-38}, "3.00000001e-30,1.99999994e-20,1.50000004e-38"},
}
for _, row in ipairs(attenuationRows) do
  local what, factors, line = unpack(row)
  setLightInfo(2, QVX7_CONSTANT_ATTENUATION, 1)
  setLightInfo(2, QVX7_LINEAR_ATTENUATION, factors[2])
  setLightInfo(2, QVX7_QUADRATIC_ATTENUATION, factors[3])
  setLightInfo(2, QVX7_CONSTANT_ATTENUATION, factors[1])
  local text = qvx7_GetLightInfo_i_s(2)
  check.eq(text:match("([^\n]*)\n$"), line, what .. ": the attenuation line")
  setLightInfo(2, QVX7_CONSTANT_ATTENUATION, 1)
  setLightInfo(2, QVX7_LINEAR_ATTENUATION, 1)
  setLightInfo(2, QVX7_QUADRATIC_ATTENUATION, 1)
  qvx7_SetLightInfo_is(2, text)
  check.eq(qvx7_GetLightInfo_i_s(2), text, what .. ": the text read back")
end

-- So are colours and spot settings: a tiny exponent, colour or spot direction reads back as it was
-- through the text. Rows: the case, the setter's key and values, the text's line (3 to 6) that holds them.
local lightTextRows = {
  {"six decimals", QVX7_DIFFUSE, {0.5, 0.25, 1, 1}, 4, "0.500000,0.250000,1.000000,1.000000"},
  {"a tiny ambient colour", QVX7_AMBIENT, {1e-30, 0, 0.5, 1}, 3, "1e-30,0.000000,0.500000,1.000000"},
  {"a tiny specular colour", QVX7_SPECULAR, {0, 1e-7, 0, 1.5e-38}, 5, "0.000000,1.00000001e-07,0.000000,1.50000004e-38"},
  {"a tiny spot exponent", QVX7_SPOTLIGHT, {0, -1, 0, 45, 1e-20}, 6, "0.000000,-1.000000,0.000000,45.000000,9.99999968e-21"},
  {"a tiny spot direction", QVX7_SPOTLIGHT, {1e-30, -1, 1e-7, 30, 2}, 6, "1e-30,-1.000000,1.00000001e-07,30.000000,2.000000"},
}
for _, row in ipairs(lightTextRows) do
  local what, key, given, lineNumber, line = unpack(row)
  setLightInfo(2, key, unpack(given))
  local text = qvx7_GetLightInfo_i_s(2)
  local lines = {}
  for l in text:gmatch("([^\n]*)\n") do lines[#lines + 1] = l end
  check.eq(lines[lineNumber], line, what .. ": the text's line")
  setLightInfo(2, key, 1, 1, 1, 1, 1)
  qvx7_SetLightInfo_is(2, text)
  check.values(check.pack(getLightInfo(2, key)), given, what .. ": read back through the text")
  check.eq(qvx7_GetLightInfo_i_s(2), text, what .. ": the text read back")
end

-- Onto another light: 12 wraps round to light 4, which becomes a copy.
qvx7_SetLightInfo_is(12, light)
check.eq(qvx7_GetLightInfo_i_s(4), light, "light 12 is light 4")
check.eq(getLightInfo(4, QVX7_ENABLED), true, "light 4 switched on")
local x, y, z, w = getLightInfo(4, QVX7_POSITION)
check.eq(x + y + z + w, 7, "light 4 took the position")

-- Numbers below 1 change nothing; getters outside 1 to 8 give the empty text.
local before = {}
for n = 1, 8 do before[n] = qvx7_GetLightInfo_i_s(n) end
for _, n in ipairs({0, -1, -8, -2147483648}) do
  qvx7_SetLightInfo_is(n, "false\n9,9,9,9\n")
  check.eq(qvx7_GetLightInfo_i_s(n), "", "light " .. n .. " has no text")
end
check.eq(qvx7_GetLightInfo_i_s(9), "", "light 9 has no text")
for n = 1, 8 do check.eq(qvx7_GetLightInfo_i_s(n), before[n], "light " .. n .. " untouched") end

-- A short text switches the light and moves it; what it does not reach stays. An over-long word is cut.
qvx7_SetLightInfo_is(4, "false\n5,5,5,0\n")
check.eq(getLightInfo(4, QVX7_ENABLED), false, "switched off")
check.eq(select(4, getLightInfo(4, QVX7_POSITION)), 0, "w read")
check.eq(select(3, getLightInfo(4, QVX7_DIFFUSE)), 0.125, "diffuse kept")
qvx7_SetLightInfo_is(4, string.rep("t", 5000) .. "\n1,1,1,1\n")
check.eq(getLightInfo(4, QVX7_ENABLED), false, "a long word is no true")
check.eq(getLightInfo(4, QVX7_POSITION), 1, "the numbers after it still read")

-- Camera: the heading in the text is 180 minus the stored one; the round trip keeps the camera.
setCameraInfo(QVX7_POSITION, 1, 2, 3)
setCameraInfo(QVX7_ROTATION, 10, 30, -5)
local camera = qvx7_GetCameraInfo__s()
check.eq(camera, "1.000000,2.000000,3.000000\n10.000000,30.000000,5.000000\n", "camera text (roll as stored)")
qvx7_SetCameraInfo_s(camera)
check.eq(qvx7_GetCameraInfo__s(), camera, "camera round trip")
qvx7_SetCameraInfo_s("4,5,6\n0,0,0\n")
local a, b, c = getCameraInfo(QVX7_ROTATION)
check.eq(b, 0, "heading 0 read back")
qvx7_SetCameraInfo_s(string.rep("9", 400) .. "\n")
check.that(getCameraInfo(QVX7_POSITION) ~= nil, "a long line does no harm")

-- Groups: the name, the centroid and the mean angles; a text moves, turns and renames.
local o1 = make(qvx7_object, "crate")
local o2 = make(qvx7_object, "crate")
setObjectInfo(o1, QVX7_POSITION, 0, 1, 0)
setObjectInfo(o2, QVX7_POSITION, 2, 1, 0)
setObjectInfo(o1, QVX7_ROTATION, 0, 20, 0)
setObjectInfo(o2, QVX7_ROTATION, 0, 40, 0)
local g = make(qvx7_group, "pair")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, o1)
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, o2)
local text = qvx7_GetGroupInfo_s_s("pair")
check.eq(text, "pair\n1.000000,1.000000,0.000000\n0.000000,30.000000,0.000000\n", "group text")
qvx7_SetGroupInfo_2s("pair", text)
check.eq(qvx7_GetGroupInfo_s_s("pair"), text, "group round trip")
qvx7_SetGroupInfo_2s("pair", "twin\n5,1,0\n0,30,0\n")
check.eq(qvx7_GetGroupInfo_s_s("pair"), "", "renamed away")
check.eq(qvx7_GetGroupInfo_s_s("twin"), "twin\n5.000000,1.000000,0.000000\n0.000000,30.000000,0.000000\n", "moved and renamed")
check.that(math.abs(getObjectInfo(o1, QVX7_POSITION) - 4) < 1e-4, "the members moved")
make(qvx7_group, "other")
qvx7_SetGroupInfo_2s("twin", "other\n5,1,0\n0,30,0\n")
check.eq(getGroupInfo(g, QVX7_NAME), "twin", "a taken name is refused")
qvx7_SetGroupInfo_2s("twin", string.rep("g", 300) .. "\n5,1,0\n0,30,0\n")
check.eq(getGroupInfo(g, QVX7_NAME), "twin", "a name too long for the field is refused")
qvx7_SetGroupInfo_2s("nothing", text)
check.eq(qvx7_GetGroupInfo_s_s("nothing"), "", "no such group")

-- Objects: the round trip, and a name longer than the name field refused whole (cut, it could be
-- another object's name).
local objectText = qvx7_GetObjectInfo_s_s("crate1")
qvx7_SetObjectInfo_2s("crate1", objectText)
check.eq(qvx7_GetObjectInfo_s_s("crate1"), objectText, "object round trip")
qvx7_SetObjectInfo_2s("crate1", string.rep("c", 500) .. "\n0,1,0\n0,0,0\n100,100,100\n")
check.eq(getObjectInfo(o1, QVX7_NAME), "crate1", "a long object name refused")

-- A number beyond the float range (1e39 and -1e308 are finite doubles), or not a number at all, reads
-- as 0 in every field of every text: each read-back equals that of the text with 0 there. Rows: what,
-- the text with X for the number, then the values read back.
local crate = make(qvx7_object, "crate")
local crateName = getObjectInfo(crate, QVX7_NAME)
setObjectInfo(crate, QVX7_POSITION, 0, 0.5, -10)
local heard = make(qvx7_sound_emitter, "heard")
local heardGroup = make(qvx7_group, "heardGroup")
setGroupInfo(heardGroup, QVX7_GROUP_ADD, qvx7_sound_emitter, heard)
local function fill(text, x) return (text:gsub("X", x)) end
local numberRows = {
  {"camera", function(x) qvx7_SetCameraInfo_s(fill("X,2,10\nX,X,X\n", x)) end, function()
    return getCameraInfo(QVX7_POSITION), getCameraInfo(QVX7_ROTATION), getCameraInfo(QVX7_MATRIX), getSceneInfo(QVX7_MATRIX)
  end},
  {"light", function(x) qvx7_SetLightInfo_is(5, fill("true\nX,1,1,1\nX,1,1,1\n1,X,1,1\n1,1,X,1\n0,-1,0,X,X\nX,X,X\n", x)) end, function()
    local all = {}
    for _, key in ipairs({QVX7_POSITION, QVX7_AMBIENT, QVX7_DIFFUSE, QVX7_SPECULAR, QVX7_SPOTLIGHT, QVX7_CONSTANT_ATTENUATION,
                          QVX7_LINEAR_ATTENUATION, QVX7_QUADRATIC_ATTENUATION}) do
      for _, v in ipairs({getLightInfo(5, key)}) do all[#all + 1] = v end
    end
    return unpack(all)
  end},
  {"group of a sound emitter", function(x) qvx7_SetGroupInfo_2s("heardGroup", fill("heardGroup\nX,180,X\n0,X,0\n", x)) end,
   function() return getGroupInfo(heardGroup, QVX7_POSITION), getSound_emitterInfo(heard, QVX7_POSITION) end},
  {"object", function(x) qvx7_SetObjectInfo_2s(crateName, fill(crateName .. "\n0,0.5,X\nX,X,0\n100,X,100\n", x)) end,
   function()
     local all = {}
     for _, key in ipairs({QVX7_POSITION, QVX7_ROTATION, QVX7_SIZE, QVX7_BOUNDS, QVX7_MATRIX}) do
       for _, v in ipairs({getObjectInfo(crate, key)}) do all[#all + 1] = v end
     end
     return unpack(all)
   end},
}
for _, row in ipairs(numberRows) do
  local what, set, read = unpack(row)
  set("0")
  local zero = check.pack(read())
  for _, x in ipairs({"1e39", "-1e308", "3.5e38", "inf", "-inf", "nan"}) do
    set(x)
    check.values(check.pack(read()), zero, what .. " given " .. x)
  end
end

-- An object's turn in its text is held as the script's setter holds it: wrapped into -180..180, a
-- subnormal as 0; a level save then loads the object turned alike. Rows: the case, the angle typed.
local turnRows = {
  {"past a whole turn", "370"},
  {"a large turn", "1e8"},
  {"the largest float", "3.4e38"},
  {"a subnormal", "1e-40"},
  {"a large turn backwards", "-7777777"},
  {"a large turn with many digits", "123456789"},
}
os.execute("mkdir -p '" .. os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/turns'")
for _, row in ipairs(turnRows) do
  local what, angle = unpack(row)
  setObjectInfo(crate, QVX7_POSITION, 0, 0.5, 0)
  setObjectInfo(crate, QVX7_ROTATION, 0, tonumber(angle), 0)
  local rotation, matrix = check.pack(getObjectInfo(crate, QVX7_ROTATION)), check.pack(getObjectInfo(crate, QVX7_MATRIX))
  setObjectInfo(crate, QVX7_ROTATION, 0, 0, 0)
  qvx7_SetObjectInfo_2s(crateName, crateName .. "\n0,0.5,0\n0," .. angle .. ",0\n100,100,100\n")
  check.values(check.pack(getObjectInfo(crate, QVX7_ROTATION)), rotation, what .. ": the turn as the setter holds it")
  check.values(check.pack(getObjectInfo(crate, QVX7_MATRIX)), matrix, what .. ": the matrix as the setter gives it")
  local y = select(2, getObjectInfo(crate, QVX7_ROTATION))
  check.that(math.abs(y) <= 180 and (y == 0 or math.abs(y) >= 2^-126), what .. ": the turn is wrapped and not subnormal: " .. y)
  local text = qvx7_GetObjectInfo_s_s(crateName)
  check.eq(saveLevel("Data/Levels/turns"), true, what .. ": saved")
  setObjectInfo(crate, QVX7_ROTATION, 0, 0, 0)
  loadLevel("Data/Levels/turns")
  check.eq(qvx7_GetObjectInfo_s_s(crateName), text, what .. ": the object's text through a level save")
end

-- Subnormal numbers in the camera's and a particle emitter's texts, and in a camera matrix, are 0 as
-- an object's turn is: every value read back is 0 or a normal float, as the texts write it. Rows: the case, what gives the numbers, what reads them back.
local spray = make(qvx7_particle_emitter)
local sprayName = getParticle_emitterInfo(spray, QVX7_NAME)
local T = "1e-40"
local sprayText = sprayName .. "\n\n1,2,3\n" .. T .. "," .. T .. ",-1e-44\ntexture=\namount=10\nemission rate=1\nlife=1\n" ..
  "area=" .. T .. "\nsize=" .. T .. "\nsize variance=" .. T .. "\nsize max=" .. T .. "\nspeed=" .. T .. "\nweight=" .. T .. "\n" ..
  "velocity=" .. T .. "," .. T .. ",-1e-44\nplane=true," .. T .. "," .. T .. ",-1e-44\nmove=true," .. T .. "\n" ..
  "explode=true," .. T .. "\nscale=true," .. T .. "\nrotate=true," .. T .. "\nanim=true," .. T .. "\n"
local function sprayNumbers(keys)
  local all = {}
  for _, key in ipairs(keys) do
    for _, v in ipairs({getParticle_emitterInfo(spray, key)}) do
      if type(v) == "number" then all[#all + 1] = v end
    end
  end
  return unpack(all)
end
local subnormalRows = {
  {"the camera text", function() qvx7_SetCameraInfo_s("1,2,3\n" .. T .. "," .. T .. ",-1e-44\n") end,
   function() return getCameraInfo(QVX7_ROTATION), getCameraInfo(QVX7_MATRIX) end},
  {"a camera matrix turned by a subnormal", function()
     setCameraInfo(QVX7_MATRIX, 1, 1e-40, 0, 0, -1e-40, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1)
   end, function() return getCameraInfo(QVX7_ROTATION), getCameraInfo(QVX7_MATRIX) end},
  {"the particle emitter text", function() qvx7_SetParticle_emitterInfo_2s(sprayName, sprayText) end, function()
     return sprayNumbers({QVX7_ROTATION, QVX7_AREA, QVX7_SIZE, QVX7_SIZE_VARIANCE, QVX7_SPEED, QVX7_WEIGHT, QVX7_VELOCITY,
                          QVX7_PLANE, QVX7_MOVE, QVX7_EXPLODE, QVX7_SCALE, QVX7_ROTATE, QVX7_ANIMATION})
   end},
  {"a particle emitter's turn from the script", function()
     setParticle_emitterInfo(spray, QVX7_ROTATION, 1e-40, 1e-40, -1e-44)
   end, function() return sprayNumbers({QVX7_ROTATION}) end},
}
for _, row in ipairs(subnormalRows) do
  local what, set, read = unpack(row)
  setCameraInfo(QVX7_ROTATION, 10, 20, 30)
  set()
  local values = check.pack(read())
  check.that(values.n > 0, what .. ": values read back")
  for i = 1, values.n do
    local v = values[i]
    check.that(v == 0 or math.abs(v) >= 2^-126, what .. " [" .. i .. "] is 0 or normal: " .. tostring(v))
  end
end

-- Sound emitters and paths: their texts read back unchanged too.
local s = make(qvx7_sound_emitter, "hum")
setSound_emitterInfo(s, QVX7_POSITION, 1.5, -2, 3)
local soundText = qvx7_GetSound_emitterInfo_s_s("hum")
check.that(soundText ~= "", "emitter text")
qvx7_SetSound_emitterInfo_2s("hum", soundText)
check.eq(qvx7_GetSound_emitterInfo_s_s("hum"), soundText, "emitter round trip")
qvx7_CreatePath_s("route")
qvx7_SetPathInfo_is(1, "1,2,3\n4,5,6")
local pathText = qvx7_GetPathInfo_i_s(1)
qvx7_SetPathInfo_is(1, pathText)
check.eq(qvx7_GetPathInfo_i_s(1), pathText, "path round trip")
-- A long path text (what the path panel sends for a long path) is taken whole, in well under a second.
local longPath = {}
for i = 1, 40000 do longPath[i] = (i % 1000) .. "," .. (i % 7) .. "," .. -(i % 997) end
local started = os.clock()
qvx7_SetPathInfo_is(1, table.concat(longPath, "\n"))
local took = os.clock() - started
check.that(took < 1, "40000 path points took " .. took .. " s")
check.eq(select(2, qvx7_GetPathInfo_i_s(1):gsub("\n", "")), 39999, "all 40000 path points taken")

-- Their numbers beyond the float range: the emitter keeps its place from that field on and its
-- volume reads as 0; a path point that holds one is left out.
for _, x in ipairs({"1e39", "-1e308", "inf", "nan"}) do
  qvx7_SetSound_emitterInfo_2s("hum", "hum\n\n1.5," .. x .. ",7\n" .. x .. "\nfalse\n")
  check.eq(qvx7_GetSound_emitterInfo_s_s("hum"), "hum\n\n1.500000,-2.000000,3.000000\n0.000000\nfalse\n",
           "emitter given " .. x)
  qvx7_SetPathInfo_is(1, "1,2," .. x .. "\n4,5,6")
  check.eq(qvx7_GetPathInfo_i_s(1), "4.000000,5.000000,6.000000", "path given " .. x)
end

-- A place beyond the world's reach (1000000 on an axis) in a light's or an emitter's text: the place
-- stays as it was, the other fields are read; the farthest place itself is taken.
setLightInfo(6, QVX7_POSITION, 4, 5, 6, 1)
for _, place in ipairs({"3e38,3e38,3e38", "1000001,0,0", "0,0,-1000001"}) do
  setLightInfo(6, QVX7_ENABLED, false)
  qvx7_SetLightInfo_is(6, "true\n" .. place .. ",1\n")
  check.values(check.pack(getLightInfo(6, QVX7_POSITION)), {4, 5, 6, 1}, "light text placed at " .. place)
  check.eq(getLightInfo(6, QVX7_ENABLED), true, "light text placed at " .. place .. ": the switch is read")
  qvx7_SetSound_emitterInfo_2s("hum", "hum\n\n" .. place .. "\n0.5\nfalse\n")
  check.eq(qvx7_GetSound_emitterInfo_s_s("hum"), "hum\n\n1.500000,-2.000000,3.000000\n0.500000\nfalse\n",
           "emitter text placed at " .. place)
end
qvx7_SetLightInfo_is(6, "true\n1000000,-1000000,1000000,0\n")
check.values(check.pack(getLightInfo(6, QVX7_POSITION)), {1e6, -1e6, 1e6, 0}, "light text at the farthest place")
qvx7_SetSound_emitterInfo_2s("hum", "hum\n\n-1000000,1000000,0\n0.5\nfalse\n")
check.values(check.pack(getSound_emitterInfo(s, QVX7_POSITION)), {-1e6, 1e6, 0}, "emitter text at the farthest place")

-- A light's w: 0 (directional), or a normal float that keeps the place GL lights from (x, y, z over w)
-- within reach. A kept w reads back the same through the light text and a level save. A subnormal w
-- is read as 0, as every setter reads a subnormal. Rows: the case, the place, whether it is taken,
-- and the place read back when it is not the one given.
local lightWRows = {
  {"directional", {1e6, 0, 0, 0}, true},
  {"a point light", {1e6, 0, 0, 1}, true},
  {"a small w at the origin", {0, 0, 0, 1e-30}, true},
  {"a w that is not a round decimal", {1, 2, 3, 1 / 3}, true},
  {"a small w carrying the light past reach", {1e6, 0, 0, 1e-30}, false},
  {"a w just carrying it past reach", {1e6, 0, 0, 0.999}, false},
  {"a subnormal w, read as directional", {0, 0, 0, 1e-40}, true, {0, 0, 0, 0}},
}
os.execute("mkdir -p '" .. os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/lightw'")
for _, row in ipairs(lightWRows) do
  setLightInfo(6, QVX7_POSITION, 4, 5, 6, 1)
  setLightInfo(6, QVX7_POSITION, unpack(row[2]))
  local expected = row[3] and check.pack(getLightInfo(6, QVX7_POSITION)) or {4, 5, 6, 1}
  check.values(check.pack(getLightInfo(6, QVX7_POSITION)), row[3] and (row[4] or row[2]) or expected, row[1] .. ": the place")
  local text = qvx7_GetLightInfo_i_s(6)
  setLightInfo(6, QVX7_POSITION, 4, 5, 6, 1)
  qvx7_SetLightInfo_is(6, text)
  check.eq(select(4, getLightInfo(6, QVX7_POSITION)), expected[4], row[1] .. ": w through the light text")
  check.eq(saveLevel("Data/Levels/lightw"), true, row[1] .. ": saved")
  setLightInfo(6, QVX7_POSITION, 4, 5, 6, 1)
  loadLevel("Data/Levels/lightw")
  check.eq(select(4, getLightInfo(6, QVX7_POSITION)), expected[4], row[1] .. ": w through a level save")
end

check.finish()
