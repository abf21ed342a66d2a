-- The state script: run with fresh tables after the scene was changed, it puts the camera, the
-- objects, the particle systems, the sound emitters, the view settings and the lights back, and
-- writes the same script again.
loadScript("Data/testlib/check.lua")

-- An empty scene with every light off.
for n = 1, 8 do setLightInfo(n, QVX7_ENABLED, false) end
local empty = qvx7_GetStateScript__s()
local lines = {}
for line in (empty .. "\n"):gmatch("(.-)\n") do lines[#lines + 1] = line end
check.eq(#lines, 1 + 2 + 2 + 2 + 2 + 4 + 8 + 1, "lines of the empty scene")
check.eq(lines[1], "-- Begin of state", "first line")
check.eq(empty:sub(-15), "-- End of state", "no line feed after the last line")
check.eq(lines[14], "setLightInfo(1, QVX7_ENABLED, false)", "light 1 off")

-- A scene: two objects (one a HUD object with a quote in its name), a particle system, an emitter,
-- fog, a light.
local a = make(qvx7_object, "crate")
local b = make(qvx7_object, "plank")
setObjectInfo(a, QVX7_NAME, 'say"hi')
setObjectInfo(a, QVX7_POSITION, 1, 2, 3)
setObjectInfo(a, QVX7_ROTATION, 10, 20, 30)
setObjectInfo(b, QVX7_SIZE, 200, 100, 50)
setObjectInfo(b, QVX7_HUD, true)
local file = io.open(getSceneInfo(QVX7_ROUTE_PATH) .. "Data/spark.emt", "w")
file:close()
local p = make(qvx7_particle_emitter, "spark", "Data/spark.emt")
setParticle_emitterInfo(p, QVX7_POSITION, 4, 5, 6)
local s = make(qvx7_sound_emitter, "hum")
setSound_emitterInfo(s, QVX7_POSITION, -1, -2, -3)
setCameraInfo(QVX7_POSITION, 7, 8, 9)
setCameraInfo(QVX7_ROTATION, 15, 25, 35)
setSceneInfo(QVX7_FOG, true, 0.1, 0.2, 0.3, 4, 40)
setSceneInfo(QVX7_BACKGROUND_COLOR, 0.3, 0.2, 0.1)
setLightInfo(2, QVX7_ENABLED, true)
setLightInfo(2, QVX7_POSITION, 1, 5, 1, 1)
setLightInfo(2, QVX7_DIFFUSE, 0.5, 0.5, 0.25, 1)
setLightInfo(2, QVX7_SPOTLIGHT, 0, -1, 0, 45, 3)

local state = qvx7_GetStateScript__s()
check.that(state:find('get(qvx7_object, "say\\"hi")', 1, true) ~= nil, "the quote is escaped")
check.that(state:find("QVX7_HUD, true", 1, true) ~= nil, "the HUD line")
local _, hudLines = state:gsub("QVX7_HUD", "")
check.eq(hudLines, 1, "only the HUD object has a HUD line")

-- Change everything, then run the script with fresh tables.
setObjectInfo(a, QVX7_POSITION, 0, 0, 0)
setObjectInfo(a, QVX7_ROTATION, 0, 0, 0)
setObjectInfo(b, QVX7_SIZE, 100, 100, 100)
setObjectInfo(b, QVX7_HUD, false)
setParticle_emitterInfo(p, QVX7_POSITION, 0, 0, 0)
setSound_emitterInfo(s, QVX7_POSITION, 0, 0, 0)
setCameraInfo(QVX7_POSITION, 0, 0, 0)
setCameraInfo(QVX7_ROTATION, 0, 0, 0)
setSceneInfo(QVX7_FOG, false, 0, 0, 0, 0, 0)
setSceneInfo(QVX7_BACKGROUND_COLOR, 1, 1, 1)
setLightInfo(2, QVX7_ENABLED, false)
setLightInfo(2, QVX7_POSITION, 0, 0, 0, 0)
check.that(qvx7_GetStateScript__s() ~= state, "the scene changed")

gObjects, gParticleEmitters, gSoundEmitters = nil, nil, nil
local chunk, message = loadstring(state)
check.that(chunk ~= nil, "the script compiles: " .. tostring(message))
local ok, err = pcall(chunk)
check.that(ok, "the script runs: " .. tostring(err))
check.eq(qvx7_GetStateScript__s(), state, "the state is back")
check.eq(gNumObjects, 2, "object count")
check.eq(gObjects[1].cObj, a, "the first object's table")
check.eq(getSceneInfo(QVX7_FOG), true, "fog back on")
check.eq(select(3, getCameraInfo(QVX7_ROTATION)), 35, "the roll is not turned over")

-- Tiny numbers come back as they were, not as 0 (nor as a size refused at 0): each row sets its tiny
-- value, then an ordinary one after the state script is made, which the script undoes. The light's
-- factors go from 0, 1e-30, 0 back over 1, 0, 0: a light refuses all three at 0 on the way.
local tinyRows = {
  {"object size of 4e-7 %", function(x) setObjectInfo(b, QVX7_SIZE, x, x, x) end, function() return getObjectInfo(b, QVX7_SIZE) end, 4e-7, 100},
  {"object position", function(x) setObjectInfo(a, QVX7_POSITION, x, 1, -x) end, function() return getObjectInfo(a, QVX7_POSITION) end, 1e-30, 5},
  {"particle position", function(x) setParticle_emitterInfo(p, QVX7_POSITION, x, 0, 1) end,
   function() return getParticle_emitterInfo(p, QVX7_POSITION) end, 3e-20, 2},
  {"sound emitter position", function(x) setSound_emitterInfo(s, QVX7_POSITION, 1, x, 1) end,
   function() return getSound_emitterInfo(s, QVX7_POSITION) end, 1e-30, 2},
  {"fog distances", function(x) setSceneInfo(QVX7_FOG, true, 0.1, 0.2, 0.3, x, 2 * x) end,
   function() return getSceneInfo(QVX7_FOG) end, 1e-30, 50},
  {"light attenuations", function(x)
     setLightInfo(2, QVX7_ENABLED, true)
     setLightInfo(2, QVX7_CONSTANT_ATTENUATION, x < 1 and 0 or 1)
     setLightInfo(2, QVX7_LINEAR_ATTENUATION, x < 1 and x or 0)
     setLightInfo(2, QVX7_CONSTANT_ATTENUATION, x < 1 and 0 or 1)
   end, function()
     return getLightInfo(2, QVX7_CONSTANT_ATTENUATION), getLightInfo(2, QVX7_LINEAR_ATTENUATION),
            getLightInfo(2, QVX7_QUADRATIC_ATTENUATION)
   end, 1e-30, 1},
}
for _, row in ipairs(tinyRows) do
  row[2](row[4])
  row.set = check.pack(row[3]())
end
local tinyState = qvx7_GetStateScript__s()
for _, row in ipairs(tinyRows) do row[2](row[5]) end
gObjects, gParticleEmitters, gSoundEmitters = nil, nil, nil
local ran, runError = pcall(loadstring(tinyState))
check.that(ran, "the tiny state runs: " .. tostring(runError))
for _, row in ipairs(tinyRows) do
  local back = check.pack(row[3]())
  for i = 1, row.set.n do
    check.that(back[i] == row.set[i] or math.abs(back[i] - row.set[i]) <= 1e-6 * math.abs(row.set[i]),
               row[1] .. " [" .. i .. "]: " .. tostring(back[i]) .. ", set " .. tostring(row.set[i]))
  end
end

-- Object sizes come back as the very scales they were, as a level save writes them: a seeded sweep
-- of sizes near the ones users type, with jitter (seed 5 found sizes whose 100 * scale set again gave
-- another scale, e.g. 61.0839767 back as 61.0839729).
local sizeObjects = {}
for seed = 1, 6 do
  math.randomseed(seed)
  for i = 1, 10 do
    local o = make(qvx7_object, "crate")
    local p = ({33.3, 0.7, 12.345, 150.01, 1.1, 99.99, 61.08})[i % 7 + 1] * (1 + math.random() * 0.01)
    setObjectInfo(o, QVX7_SIZE, p, p * 1.37, p * 0.61)
    sizeObjects[#sizeObjects + 1] = {o, check.pack(getObjectInfo(o, QVX7_SIZE)), seed}
  end
end
local sizeState = qvx7_GetStateScript__s()
for _, row in ipairs(sizeObjects) do setObjectInfo(row[1], QVX7_SIZE, 100, 100, 100) end
gObjects, gParticleEmitters, gSoundEmitters = nil, nil, nil
local sizesRan, sizesError = pcall(loadstring(sizeState))
check.that(sizesRan, "the sizes' state runs: " .. tostring(sizesError))
local function sizeText(size) return string.format("%.9g %.9g %.9g", size[1], size[2], size[3]) end
for _, row in ipairs(sizeObjects) do
  check.eq(sizeText(check.pack(getObjectInfo(row[1], QVX7_SIZE))), sizeText(row[2]), "seed " .. row[3] .. ": the size of object " .. row[1])
end
check.eq(qvx7_GetStateScript__s(), sizeState, "the sizes' state writes the same text again")

-- A light saved with its three factors at 0, as a save could write before all three at 0 were
-- refused, loads keeping the factor it had above 0, and the state script then writes that one.
setLightInfo(6, QVX7_ENABLED, true)
loadstring("setLightInfo(6, QVX7_CONSTANT_ATTENUATION, 0.000000)\n" ..
           "setLightInfo(6, QVX7_LINEAR_ATTENUATION, 0.000000)\n" ..
           "setLightInfo(6, QVX7_QUADRATIC_ATTENUATION, 0.000000)\n")()
check.values(check.pack(getLightInfo(6, QVX7_CONSTANT_ATTENUATION), getLightInfo(6, QVX7_LINEAR_ATTENUATION),
                        getLightInfo(6, QVX7_QUADRATIC_ATTENUATION)), {1, 0, 0, n = 3}, "factors all 0 from an old save")
check.that(qvx7_GetStateScript__s():find("setLightInfo(6, QVX7_CONSTANT_ATTENUATION, 1.000000)", 1, true) ~= nil,
           "the state script writes the factor the light kept")

check.finish()
