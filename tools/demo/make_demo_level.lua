-- Builds the default game's level with the engine itself and saves it with saveLevel into
-- "Data/Levels/demo": the level mesh (a walled yard with a ramp), wooden boxes and balls to
-- fall, two lights, fog, a fountain of particles with its sound, and the text box for the controls
-- (the level keeps its place, size and colour; the game script writes the text).
-- Run by tools/demo/make_demo_level.sh; the game script adds what happens when the level runs.

-- One quad of the level mesh as two triangles, corners in order round the face.
local function quad(a, b, c, d)
  drawVertex(a[1], a[2], a[3]); drawLine(b[1], b[2], b[3]); drawLine(c[1], c[2], c[3]); drawLine(a[1], a[2], a[3])
  drawVertex(a[1], a[2], a[3]); drawLine(c[1], c[2], c[3]); drawLine(d[1], d[2], d[3]); drawLine(a[1], a[2], a[3])
end

-- New triangles face the facing point: a point above the middle of the yard turns the floor and the
-- ramp up and the walls inwards.
setSceneInfo(QVX7_FACE_POSITION, 0, 0, 5, 0)
local S, H = 12, 1.5   -- half the yard's width, the walls' height
quad({-S, 0, -S}, {S, 0, -S}, {S, 0, S}, {-S, 0, S})                       -- floor
quad({-S, 0, -S}, {-S, H, -S}, {S, H, -S}, {S, 0, -S})                     -- walls
quad({S, 0, S}, {S, H, S}, {-S, H, S}, {-S, 0, S})
quad({-S, 0, S}, {-S, H, S}, {-S, H, -S}, {-S, 0, -S})
quad({S, 0, -S}, {S, H, -S}, {S, H, S}, {S, 0, S})
quad({-3, 0, -S + 0.01}, {3, 0, -S + 0.01}, {3, 0, -4}, {-3, 0, -4})         -- ramp foot (flat)
quad({-3, 3, -S + 0.02}, {3, 3, -S + 0.02}, {3, 0.02, -4}, {-3, 0.02, -4})   -- ramp
qvx7_SetupCollisionWorldFromMesh()
local yard = get(qvx7_material, 0, 1)   -- material 1 of the level mesh (object 0)
if not yard then print("ERROR: the level mesh has no material 1") os.exit(1) end
setMaterialInfo(yard, QVX7_DIFFUSE, 0.62, 0.58, 0.48, 1)
setMaterialInfo(yard, QVX7_AMBIENT, 0.3, 0.3, 0.28, 1)

setSceneInfo(QVX7_FOG, true, 0.55, 0.62, 0.72, 15, 45)
setSceneInfo(QVX7_BACKGROUND_COLOR, 0.55, 0.62, 0.72, 1)

setLightInfo(1, QVX7_POSITION, 4, 10, 14, 1)
setLightInfo(1, QVX7_DIFFUSE, 1, 0.95, 0.85, 1)
setLightInfo(1, QVX7_AMBIENT, 0.45, 0.45, 0.5, 1)
setLightInfo(2, QVX7_POSITION, -8, 6, -6, 1)
setLightInfo(2, QVX7_DIFFUSE, 0.35, 0.45, 0.7, 1)
setLightInfo(2, QVX7_ENABLED, true)

setCameraInfo(QVX7_POSITION, 0, 5, 11)
setCameraInfo(QVX7_ROTATION, 22, 180, 0)

-- A leaning stack of wooden boxes that topples, and balls dropped onto the floor.
for i = 0, 3 do
  local box = make(qvx7_object, "woodbox")
  setObjectInfo(box, QVX7_POSITION, 4 + i * 0.3, 1 + i * 1.3, 2)
end
for i = 0, 2 do
  local ball = make(qvx7_object, "ball")
  setObjectInfo(ball, QVX7_POSITION, -2 + i * 1.5, 3 + i, -1)
end

local fountain = make(qvx7_particle_emitter, "fountain", "Data/Particles/fountain.txt")
setParticle_emitterInfo(fountain, QVX7_POSITION, -5, 0.1, 3)
setParticle_emitterInfo(fountain, QVX7_ROTATION, -90, 0, 0)

loadSound("Data/Sounds/fountain.ogg")
local splash = make(qvx7_sound_emitter, "splash")
setSound_emitterInfo(splash, QVX7_POSITION, -5, 0.5, 3)
setSound_emitterInfo(splash, QVX7_SAMPLE, "Data/Sounds/fountain.ogg")

local help = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
setText_boxInfo(help, QVX7_POSITION, 10, 10)
setText_boxInfo(help, QVX7_SIZE, 16)
setText_boxInfo(help, QVX7_COLOR, 1, 1, 1, 1)

-- The level mesh is saved beside the level script, as the text model file that the script loads.
setSceneInfo(QVX7_MESH_FILE, getSceneInfo(QVX7_ROUTE_PATH) .. "Data/Levels/demo/yard.wtf")
saveLevel("Data/Levels/demo")
print("saved the demo level")
os.exit(0)
