-- Numbers that are not finite, given through every setter whose value the level script or the state
-- script keeps (and a camera move too large to add up), and places and distances beyond the world's
-- reach (1000000 on an axis): each is refused and the value stays as it was, the saved level has no
-- NaN or infinity in it, and it loads back whole with the same values.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local level = "Data/Levels/values"
os.execute("mkdir -p '" .. root .. level .. "'")
check.writeFile(level .. "/spray.emt", "")

local box = make(qvx7_object, "crate")
setObjectInfo(box, QVX7_NAME, "box")
make(qvx7_particle_emitter, "spray", level .. "/spray.emt")
make(qvx7_sound_emitter, "hum")
local grouped = make(qvx7_sound_emitter, "grouped")
local g = make(qvx7_group, "g")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_sound_emitter, grouped)
local textbox = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
local commanded = make(qvx7_text_box, "Data/FontPngs/default32_1.png")  -- set through the command
local font = getText_boxInfo(commanded, QVX7_FONT)
setLightInfo(3, QVX7_ENABLED, true)

local function object() return get(qvx7_object, "box") end
local function particles() return get(qvx7_particle_emitter, "spray") end
local function emitter(name) return get(qvx7_sound_emitter, name) end

local notFinite = {0/0, 1/0, -1/0}
local beyondReach = {0/0, 1/0, -1/0, 1000001, -3.4e38}
-- Rows: what, the setter given a value, the getter, the values first set (the setter given
-- `first`), and the bad values when they are not notFinite.
local rows = {
  {"object position", function(v) setObjectInfo(object(), QVX7_POSITION, v, 2, 3) end,
   function() return getObjectInfo(object(), QVX7_POSITION) end, 1},
  {"object size", function(v) setObjectInfo(object(), QVX7_SIZE, v, 100, 100) end,
   function() return getObjectInfo(object(), QVX7_SIZE) end, 150},
  {"particle position", function(v) setParticle_emitterInfo(particles(), QVX7_POSITION, 4, v, 6) end,
   function() return getParticle_emitterInfo(particles(), QVX7_POSITION) end, 5},
  {"particle rotation", function(v) setParticle_emitterInfo(particles(), QVX7_ROTATION, 10, v, 0) end,
   function() return getParticle_emitterInfo(particles(), QVX7_ROTATION) end, 20},
  {"sound emitter position", function(v) setSound_emitterInfo(emitter("hum"), QVX7_POSITION, v, 8, v) end,
   function() return getSound_emitterInfo(emitter("hum"), QVX7_POSITION) end, 7, beyondReach},
  {"group position", function(v) setGroupInfo(get(qvx7_group, "g"), QVX7_POSITION, 1, v, 1) end,
   function() return getSound_emitterInfo(emitter("grouped"), QVX7_POSITION) end, 2, beyondReach},
  {"text box colour", function(v) setText_boxInfo(textbox, QVX7_COLOR, 1, v, 0.25, 1) end,
   function() return getText_boxInfo(textbox, QVX7_COLOR) end, 0.5},
  {"text box position", function(v) setText_boxInfo(textbox, QVX7_POSITION, 40, v) end,
   function() return getText_boxInfo(textbox, QVX7_POSITION) end, 30},
  {"text box size", function(v) setText_boxInfo(textbox, QVX7_SIZE, v) end,
   function() return getText_boxInfo(textbox, QVX7_SIZE) end, 24},
  -- The command sets all at once: each row leaves the box as the others do.
  {"text box size through the command", function(v) qvx7_SetTextboxInfo_4i4f2s(commanded, v, 70, 50, 1, 0.75, 1, 1, font, "") end,
   function() return qvx7_GetTextboxInfo_i_3i4f2s(commanded) end, 28},
  {"text box place through the command", function(v) qvx7_SetTextboxInfo_4i4f2s(commanded, 28, 70, v, 1, 0.75, 1, 1, font, "") end,
   function() return qvx7_GetTextboxInfo_i_3i4f2s(commanded) end, 50},
  {"text box colour through the command", function(v) qvx7_SetTextboxInfo_4i4f2s(commanded, 28, 70, 50, 1, v, 1, 1, font, "") end,
   function() return qvx7_GetTextboxInfo_i_3i4f2s(commanded) end, 0.75},
  {"camera position", function(v) setCameraInfo(QVX7_POSITION, v, 2, 3) end,
   function() return getCameraInfo(QVX7_POSITION) end, 1},
  {"camera moved along its axes", function(v) setCameraInfo(QVX7_ROTATION, 0, 45, 0); qvx7_MoveCameraInDirection_3f(v, 0, v) end,
   function() return getCameraInfo(QVX7_POSITION) end, 0, {1e20, -1e20, 3e38, 0/0}},
  {"tint colour", function(v) setSceneInfo(QVX7_TINT_COLOR, 0.5, v, 1) end,
   function() return getSceneInfo(QVX7_TINT_COLOR) end, 0.25},
  {"fog distances", function(v) setSceneInfo(QVX7_FOG, true, 0.1, 0.2, 0.3, v, 50 + v) end,
   function() return getSceneInfo(QVX7_FOG) end, 5, beyondReach},
  {"background colour", function(v) setSceneInfo(QVX7_BACKGROUND_COLOR, v, 0.4, 0.6) end,
   function() return getSceneInfo(QVX7_BACKGROUND_COLOR) end, 0.2},
  {"fog through the command", function(v) qvx7_SetFogInfo_b5f(true, 0.1, v, 0.3, 5, 55) end,
   function() return getSceneInfo(QVX7_FOG) end, 0.2},
  {"background colour through the command", function(v) qvx7_SetBackgroundColor_3f(v, 0.4, 0.6) end,
   function() return getSceneInfo(QVX7_BACKGROUND_COLOR) end, 0.2},
  -- A field of view is taken from a hundredth of a degree to 179 degrees.
  {"field of view", function(v) setSceneInfo(QVX7_FOV, true, v) end,
   function() return getSceneInfo(QVX7_FOV) end, 60, {0/0, 1/0, -1/0, 180, 540, -60, 1e-30, 1e6}},
  {"light position", function(v) setLightInfo(3, QVX7_POSITION, 1, v, 3, 1) end,
   function() return getLightInfo(3, QVX7_POSITION) end, 2, beyondReach},
  -- A directional light (w 0) is given its direction within reach too; its w is not a place.
  {"directional light position", function(v) setLightInfo(4, QVX7_POSITION, v, 1e6, -1e6, 0) end,
   function() return getLightInfo(4, QVX7_POSITION) end, -0.5, beyondReach},
  {"fog distances through the command", function(v) qvx7_SetFogInfo_b5f(true, 0.1, 0.2, 0.3, 5, v) end,
   function() return getSceneInfo(QVX7_FOG) end, 55, beyondReach},
  {"light colour", function(v) setLightInfo(3, QVX7_DIFFUSE, v, 0.5, 0.5, 1) end,
   function() return getLightInfo(3, QVX7_DIFFUSE) end, 0.75},
  -- GL takes a cutoff of 180 (no spot) or 0 to 90 degrees and an exponent of 0 to 128; the direction is
  -- held to the reach.
  {"light spot cutoff", function(v) setLightInfo(3, QVX7_SPOTLIGHT, 0, -1, 0, v, 2) end,
   function() return getLightInfo(3, QVX7_SPOTLIGHT) end, 45, {0/0, 1/0, -1/0, -1, 90.5, 179, 1e30}},
  {"light spot exponent", function(v) setLightInfo(3, QVX7_SPOTLIGHT, 0, -1, 0, 45, v) end,
   function() return getLightInfo(3, QVX7_SPOTLIGHT) end, 2, {0/0, 1/0, -1, 129, 1e10}},
  {"light spot direction", function(v) setLightInfo(3, QVX7_SPOTLIGHT, 0, v, 0, 45, 2) end,
   function() return getLightInfo(3, QVX7_SPOTLIGHT) end, -1, beyondReach},
  {"light spot through the text", function(v)
     local lines = {}
     for line in qvx7_GetLightInfo_i_s(3):gmatch("[^\n]+") do lines[#lines + 1] = line end
     lines[6] = string.format("0,-1,0,45,%.9g", v)
     qvx7_SetLightInfo_is(3, table.concat(lines, "\n"))
   end, function() return getLightInfo(3, QVX7_SPOTLIGHT) end, 2, {-1, 129, 1e10}},
  {"light attenuation", function(v) setLightInfo(3, QVX7_LINEAR_ATTENUATION, v) end,
   function() return getLightInfo(3, QVX7_LINEAR_ATTENUATION) end, 0.5},
  -- GL takes an attenuation of 0 or more.
  {"light attenuation GL refuses", function(v) setLightInfo(3, QVX7_QUADRATIC_ATTENUATION, v) end,
   function() return getLightInfo(3, QVX7_QUADRATIC_ATTENUATION) end, 0.25, {-1, -1e-30}},
  {"light attenuation through the text", function(v)
     local lines = {}
     for line in qvx7_GetLightInfo_i_s(3):gmatch("[^\n]+") do lines[#lines + 1] = line end
     lines[7] = string.format("%.9g,0.5,0.25", v)
     qvx7_SetLightInfo_is(3, table.concat(lines, "\n"))
   end, function() return getLightInfo(3, QVX7_CONSTANT_ATTENUATION) end, 1, {-1, -1e-30}},
  -- GL divides a light by the sum of its factors: a value that would leave all three 0 is refused,
  -- one factor at a time as three at once.
  {"light attenuations all 0", function(v)
     setLightInfo(5, QVX7_ENABLED, true)
     setLightInfo(5, QVX7_LINEAR_ATTENUATION, v)
     setLightInfo(5, QVX7_CONSTANT_ATTENUATION, 0)
     setLightInfo(5, QVX7_QUADRATIC_ATTENUATION, 0)
   end, function()
     return getLightInfo(5, QVX7_CONSTANT_ATTENUATION), getLightInfo(5, QVX7_LINEAR_ATTENUATION),
            getLightInfo(5, QVX7_QUADRATIC_ATTENUATION)
   end, 0.5, {0, -0.0, 0/0}},
  {"light attenuations all 0 through the text", function(v)
     setLightInfo(4, QVX7_ENABLED, true)
     local lines = {}
     for line in qvx7_GetLightInfo_i_s(4):gmatch("[^\n]+") do lines[#lines + 1] = line end
     lines[7] = string.format("0,%.9g,0", v)
     qvx7_SetLightInfo_is(4, table.concat(lines, "\n"))
   end, function()
     return getLightInfo(4, QVX7_CONSTANT_ATTENUATION), getLightInfo(4, QVX7_LINEAR_ATTENUATION),
            getLightInfo(4, QVX7_QUADRATIC_ATTENUATION)
   end, 0.5, {0, -0.0, -1}},
}

-- Settings that the level does not keep (the definition file, the model and the car have them), each
-- refused as above; 1e39 is infinite as a float.
local notFiniteAsFloat = {0/0, 1/0, -1/0, 1e39}
local car = make(qvx7_object, "car")
local wheel = get(qvx7_bone, car, "RightFrontWheel")
local material = get(qvx7_material, object(), 1)
local unsavedRows = {}
local function unsaved(what, set, read, first)
  unsavedRows[#unsavedRows + 1] = {what, set, read, first, notFiniteAsFloat}
end
for _, key in ipairs({"SIZE", "EMISSION_RATE", "SPEED", "AREA", "SIZE_VARIANCE", "WEIGHT"}) do
  unsaved("particle " .. key, function(v) setParticle_emitterInfo(particles(), _G["QVX7_" .. key], v) end,
          function() return getParticle_emitterInfo(particles(), _G["QVX7_" .. key]) end, 0.5)
end
for _, key in ipairs({"TORQUE", "VELOCITY", "FORCE"}) do
  unsaved("particle " .. key, function(v) setParticle_emitterInfo(particles(), _G["QVX7_" .. key], 1, v, 2) end,
          function() return getParticle_emitterInfo(particles(), _G["QVX7_" .. key]) end, 3)
end
for _, key in ipairs({"MOVE", "EXPLODE", "SCALE", "ROTATE", "ANIMATION"}) do
  unsaved("particle " .. key, function(v) setParticle_emitterInfo(particles(), _G["QVX7_" .. key], true, v) end,
          function() return getParticle_emitterInfo(particles(), _G["QVX7_" .. key]) end, 0.25)
end
unsaved("particle plane", function(v) setParticle_emitterInfo(particles(), QVX7_PLANE, true, 10, v, 30) end,
        function() return getParticle_emitterInfo(particles(), QVX7_PLANE) end, 20)
for _, key in ipairs({"AMBIENT", "DIFFUSE", "SPECULAR", "EMISSION", "COLOR"}) do
  unsaved("material " .. key, function(v) setMaterialInfo(material, _G["QVX7_" .. key], 0.5, v, 0.25, 1) end,
          function() return getMaterialInfo(material, _G["QVX7_" .. key]) end, 0.75)
end
for _, key in ipairs({"SHININESS", "WIRE"}) do
  unsaved("material " .. key, function(v) setMaterialInfo(material, _G["QVX7_" .. key], v) end,
          function() return getMaterialInfo(material, _G["QVX7_" .. key]) end, 2)
end
unsaved("material texture matrix", function(v) setMaterialInfo(material, QVX7_TEXTURE_MATRIX, 0, 0, 30, 2, v, 0.5, 0.25) end,
        function() return getMaterialInfo(material, QVX7_TEXTURE_MATRIX) end, 3)
-- The editor's command sets the isometric box by the setter's rule (a box of no width is refused
-- too), then goes back to the perspective the rows above left.
unsavedRows[#unsavedRows + 1] = {"isometric box through the command",
  function(v) qvx7_SetProjection_b5f(false, 0, -v, v, -5, 5); qvx7_SetProjection_b5f(true, 60, 0, 0, 0, 0) end,
  function() return qvx7_GetProjection__b5f() end, 10, {0/0, 1/0, -1/0, 1e39, 0}}
for _, key in ipairs({"TORQUE", "BRAKE", "STEER"}) do
  unsaved("tyre " .. key, function(v) setBoneInfo(wheel, _G["QVX7_" .. key], v) end,
          function() return getBoneInfo(wheel, _G["QVX7_" .. key]) end, 0.5)
end
-- A torque given to a wheel before the car is a vehicle is held to the bound its tyre will have.
unsavedRows[#unsavedRows + 1] = {"tyre torque before the car is a vehicle", function(v) setBoneInfo(wheel, QVX7_TORQUE, v) end,
  function() return getBoneInfo(wheel, QVX7_TORQUE) end, 0.5, {3e38, -3e38, 1e30}}
-- A brake is a share of the tyre's largest, from 0 to 1: the vehicle applies no other.
local brakesNotApplied = {0/0, 1/0, -1e30, -1, -1e-30, 1.0000001, 3e38}
unsavedRows[#unsavedRows + 1] = {"tyre brake before the car is a vehicle", function(v) setBoneInfo(wheel, QVX7_BRAKE, v) end,
  function() return getBoneInfo(wheel, QVX7_BRAKE) end, 1, brakesNotApplied}
unsavedRows[#unsavedRows + 1] = {"tyre brake of the vehicle",
  function(v) setObjectInfo(car, QVX7_VEHICLE, true); setBoneInfo(wheel, QVX7_BRAKE, v) end,
  function() return getBoneInfo(wheel, QVX7_BRAKE) end, 0.25, brakesNotApplied}
-- A steer is a turn in radians the physics takes, 0 or a normal float from -pi to pi.
unsavedRows[#unsavedRows + 1] = {"tyre steer the physics does not take", function(v) setBoneInfo(wheel, QVX7_STEER, v) end,
  function() return getBoneInfo(wheel, QVX7_STEER) end, 0.5, {3e38, -1e30, 1e5, 3.1416, -3.1416}}
-- Drawing divides a texture's offset by its scale: a scale is a normal float, the call refused whole.
unsavedRows[#unsavedRows + 1] = {"material texture matrix scale",
  function(v) setMaterialInfo(material, QVX7_TEXTURE_MATRIX, 0, 0, 30, 2, v, 0.5, 0.25) end,
  function() return getMaterialInfo(material, QVX7_TEXTURE_MATRIX) end, 3, {0, -0.0, 1e-40, -1e-40}}
-- The sound's distance damping stays finite for emitters anywhere within the reach.
unsavedRows[#unsavedRows + 1] = {"sound damping past its bound",
  function(v) setSceneInfo(QVX7_SOUND_DAMPING, 0, v, 0.065, 100) end,
  function() return getSceneInfo(QVX7_SOUND_DAMPING) end, 0.001, {3e38, -3e38, 1.1e12}}
-- A level-of-detail distance is 0 or a positive normal float within the world's reach.
unsavedRows[#unsavedRows + 1] = {"level-of-detail distances",
  function(v) setSceneInfo(QVX7_LOD_DISTANCES, 1000, v, 1000, 10000) end,
  function() return getSceneInfo(QVX7_LOD_DISTANCES) end, 1000, {0/0, 1/0, -1/0, 1e39, -1, -3e38, 1000001, 3e38}}
-- A collision scale is a positive normal float on each axis.
unsavedRows[#unsavedRows + 1] = {"collision scale", function(v) setObjectInfo(object(), QVX7_COLLISION_SCALE, 1, v, 1) end,
  function() return getObjectInfo(object(), QVX7_COLLISION_SCALE) end, 2, {0/0, 1/0, -1, -0.0, 0, 1e-40, -1e-40}}
-- The editor's view settings through their commands.
unsaved("point size", qvx7_SetPointSize_f, qvx7_GetPointSize__f, 3)
unsaved("line width", qvx7_SetLineWidth_f, qvx7_GetLineWidth__f, 2)
-- Sizes GL does not draw as given (from 1 to 64 pixels; a line width of 0 hides the mesh's edges).
unsavedRows[#unsavedRows + 1] = {"point size GL does not draw", qvx7_SetPointSize_f, qvx7_GetPointSize__f, 3,
  {-1, -5, 0, 0.5, 65, 1e30}}
unsavedRows[#unsavedRows + 1] = {"line width GL does not draw", qvx7_SetLineWidth_f, qvx7_GetLineWidth__f, 2,
  {-1, -5, 0.5, 65, 1e30}}
-- A 2D view's half-height is held to 0.01 to 1000000, whole calls refused outside it.
unsavedRows[#unsavedRows + 1] = {"2D view scales", function(v) qvx7_Set2DViewScales_3f(2, v, 4) end,
  qvx7_Get2DViewScales__3f, 3, {0/0, 1/0, -1/0, 1e39, 0, -3, 0.009, 1000001, 3.4e38}}
unsavedRows[#unsavedRows + 1] = {"plane offset", function(v) qvx7_SetPlaneInfo_if(1, v) end, qvx7_GetPlaneInfo__if, -1e6,
  {0/0, 1/0, -1/0, 1e39, 1000001, -3.4e38}}

for _, list in ipairs({rows, unsavedRows}) do
  for _, row in ipairs(list) do
    local what, set, read, first, bad = unpack(row)
    set(first)
    row.kept = check.pack(read())
    for _, v in ipairs(bad or notFinite) do
      set(v)
      check.values(check.pack(read()), row.kept, what .. " after " .. tostring(v))
    end
  end
end

-- Turns given or worked out are held as angles: wrapped into -180 to 180, a subnormal one exactly 0.
local heldTurns = {
  {"texture matrix turns", function()
     setMaterialInfo(material, QVX7_TEXTURE_MATRIX, 390, 1e-40, -3e38, 2, 3, 0.5, 0.25)
     local m = check.pack(getMaterialInfo(material, QVX7_TEXTURE_MATRIX))
     return m[1], m[2], math.abs(m[3]) <= 180
   end, {30, 0, true}},
  {"dirToAngles of a nearly level direction", function() return dirToAngles(0, 1e-40, 1) end, {0, 0, 0}},
}
for _, row in ipairs(heldTurns) do
  local got = check.pack(row[2]())
  for i, e in ipairs(row[3]) do check.eq(got[i], e, row[1] .. " [" .. i .. "]") end
end

-- Drawing translates a texture by its offset over its scale: an offset more than 1000000 times its
-- scale is refused, the call whole, so the translation stays finite. Rows: the case, the scales and
-- offsets, whether they are taken.
local offsetRows = {
  {"the smallest normal scale with the largest offset", {1.2e-38, 1.2e-38, 3e38, 3e38}, false},
  {"a tiny scale with a large offset on u", {1e-30, 1, 1e10, 0}, false},
  {"an offset just past its scale's bound on v", {1, 0.5, 0, 500001}, false},
  {"a negative offset past the bound", {1, 1, -1000001, 0}, false},
  {"an offset at the bound", {0.5, 1, 500000, -1e6}, true},
  {"a large offset over a large scale", {2^120, 2^100, 2^125, 2^110}, true},
}
for _, row in ipairs(offsetRows) do
  local what, given, taken = unpack(row)
  setMaterialInfo(material, QVX7_TEXTURE_MATRIX, 0, 0, 30, 2, 3, 0.5, 0.25)
  setMaterialInfo(material, QVX7_TEXTURE_MATRIX, 0, 0, 30, unpack(given))
  local m = check.pack(getMaterialInfo(material, QVX7_TEXTURE_MATRIX))
  check.values(check.pack(m[4], m[5], m[6], m[7]), taken and given or {2, 3, 0.5, 0.25}, "texture offset: " .. what)
  check.that(math.abs(m[6] / m[4]) <= 1e6 and math.abs(m[7] / m[5]) <= 1e6, what .. ": the drawn translation is within its bound")
end

-- Particles emitted after the refusals are at finite places.
setParticle_emitterInfo(particles(), QVX7_EMISSION_RATE, 0)
setParticle_emitterInfo(particles(), QVX7_AMOUNT, 5)
setParticle_emitterInfo(particles(), QVX7_LIFE, 10)
setParticle_emitterInfo(particles(), QVX7_PLAY)
check.that(getParticle_emitterInfo(particles(), QVX7_COUNT) > 0, "the particles are emitted")
for i = 1, getParticle_emitterInfo(particles(), QVX7_COUNT) do
  local place = check.pack(getParticleInfo(particles(), i, QVX7_POSITION))
  for k = 1, 3 do check.that(math.abs(place[k]) < 1e6, "particle " .. i .. " is at " .. table.concat(place, ", ")) end
end
delete(qvx7_object, car)

local function noNumberMissing(text, what)
  check.that(text and not text:find("[ ,{(-]nan") and not text:find("[ ,{(-]inf"), what .. " has no NaN or infinity")
end
noNumberMissing(qvx7_GetStateScript__s(), "the state script")
saveLevel(level)
local script = check.readFile(level .. "/load script.lua")
noNumberMissing(script, "the level script")
check.writeFile(level .. "/load script.lua", script .. "\nloadedToTheEnd = true\n")

loadLevel(level)
check.eq(loadedToTheEnd, true, "the level script ran to its end")
for _, row in ipairs(rows) do
  check.values(check.pack(row[3]()), row.kept, row[1] .. " after the load")
end

check.finish()
