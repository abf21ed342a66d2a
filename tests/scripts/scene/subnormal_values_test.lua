-- Every setter key of every kind of record, given numbers below the normal floats (mixed, seeded,
-- with ordinary ones): each setter reads such a number as 0, so whatever its getter reads back under
-- the same key, and the info texts read back through their setters, is never subnormal. The keys are
-- every QVX7_ key the program defines, so a setter added later is swept too.
loadScript("Data/testlib/check.lua")

check.writeFile("Data/tiny.emt", "amount=5\nlife=1\nsize=0.5\n")
local car = make(qvx7_object, "car")
setObjectInfo(car, QVX7_POSITION, 0, 5, 0)
setObjectInfo(car, QVX7_VEHICLE, true)
local crate = make(qvx7_object, "crate")
setObjectInfo(crate, QVX7_POSITION, 10, 5, 0)
local spray = make(qvx7_particle_emitter, "tiny", "Data/tiny.emt")
local hum = make(qvx7_sound_emitter, "hum")
local box = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
local g = make(qvx7_group, "g")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_object, crate)
setLightInfo(3, QVX7_ENABLED, true)
local wheel = get(qvx7_bone, car, "RightFrontWheel")
local material = get(qvx7_material, crate, 1)

-- Rows: the record, its setter and getter with the record's handle bound.
local records = {
  {"object", function(...) setObjectInfo(crate, ...) end, function(k) return getObjectInfo(crate, k) end},
  {"car", function(...) setObjectInfo(car, ...) end, function(k) return getObjectInfo(car, k) end},
  {"tyre", function(...) setBoneInfo(wheel, ...) end, function(k) return getBoneInfo(wheel, k) end},
  {"material", function(...) setMaterialInfo(material, ...) end, function(k) return getMaterialInfo(material, k) end},
  {"light", function(...) setLightInfo(3, ...) end, function(k) return getLightInfo(3, k) end},
  {"scene", setSceneInfo, getSceneInfo},
  {"camera", setCameraInfo, getCameraInfo},
  {"particle emitter", function(...) setParticle_emitterInfo(spray, ...) end,
   function(k) return getParticle_emitterInfo(spray, k) end},
  {"sound emitter", function(...) setSound_emitterInfo(hum, ...) end, function(k) return getSound_emitterInfo(hum, k) end},
  {"text box", function(...) setText_boxInfo(box, ...) end, function(k) return getText_boxInfo(box, k) end},
  {"group", function(...) setGroupInfo(g, ...) end, function(k) return getGroupInfo(g, k) end},
}

-- Keys that change what the sweep runs on rather than a number: they are swept elsewhere.
local leftOut = {QVX7_DESTROY = true, QVX7_GROUP_ADD = true, QVX7_GROUP_REMOVE = true, QVX7_MODEL = true,
                 QVX7_NAME = true, QVX7_RAGDOLL = true, QVX7_VEHICLE = true, QVX7_PLAY = true, QVX7_STOP = true}
local keys = {}
for name, value in pairs(_G) do
  if name:match("^QVX7_") and type(value) == "number" and not leftOut[name] then keys[#keys + 1] = name end
end
table.sort(keys)
check.that(#keys > 50, "the keys are found: " .. #keys)

local seed
local function random() seed = (16807 * seed) % 2147483647; return seed / 2147483647 end
local tiny = {1e-40, -1e-40, 1e-45, -1.4e-45, 5.9e-39, 1.1e-38, 1e-300}
local ordinary = {0, 0.5, 1, 2, 30}
local function number()
  local list = random() < 0.75 and tiny or ordinary
  return list[1 + math.floor(random() * #list)]
end

local function subnormal(v) return type(v) == "number" and v ~= 0 and math.abs(v) < 2^-126 end
local function checkRead(what, ...)
  local values = check.pack(...)
  for i = 1, values.n do
    local v = values[i]
    check.that(not subnormal(v) and (type(v) ~= "number" or v == v and math.abs(v) ~= 1/0),
               what .. " [" .. i .. "] reads " .. tostring(v))
  end
end

for _, s in ipairs({3301, 3302, 3303}) do
  seed = s
  for _, record in ipairs(records) do
    local what, set, read = unpack(record)
    for _, name in ipairs(keys) do
      local args = {}
      for i = 1, 7 do args[i] = number() end
      set(_G[name], unpack(args, 1, 7))
      checkRead("seed " .. s .. ", " .. what .. " " .. name, read(_G[name]))
    end
  end
  newtonPass(0.02)
  for _, record in ipairs(records) do
    for _, name in ipairs({"QVX7_VELOCITY", "QVX7_OMEGA", "QVX7_FORCE", "QVX7_TORQUE", "QVX7_MATRIX"}) do
      checkRead("seed " .. s .. ", " .. record[1] .. " " .. name .. " after a step", record[3](_G[name]))
    end
  end
end

-- The info texts read a number below the normal floats as 0 too. Rows: the case, the text setter
-- given one, the getter of what it set.
local texts = {
  {"light text", function()
     local lines = {}
     for line in qvx7_GetLightInfo_i_s(3):gmatch("[^\n]+") do lines[#lines + 1] = line end
     lines[2] = "1e-40,0.5,-1e-45,1"
     lines[6] = "1e-39,-1,0,45,1e-40"
     qvx7_SetLightInfo_is(3, table.concat(lines, "\n"))
   end, function() return getLightInfo(3, QVX7_AMBIENT), getLightInfo(3, QVX7_SPOTLIGHT) end},
  {"sound emitter text", function() qvx7_SetSound_emitterInfo_2s("hum", "hum\n\n1e-40,1,-1e-45\n1e-40\nfalse\n") end,
   function() return getSound_emitterInfo(hum, QVX7_POSITION) end},
  {"path text", function() qvx7_SetPathInfo_is(1, "1e-40,1,1e-40\n2,-1e-45,2\n") end,
   function()
     local p = get(qvx7_path, 1)
     if not p then return end
     return getPathInfo(p, QVX7_POSITION, 1)
   end},
}
for _, row in ipairs(texts) do
  row[2]()
  checkRead(row[1], row[3]())
end

check.finish()
