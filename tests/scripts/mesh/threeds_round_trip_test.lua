-- A user's textured 3DS model (material "Brick" with its texture beside the file, texture coordinates
-- at each corner) imported whole and exported over itself with no edit reads back as it was: the
-- material's name, its texture and the coordinates. saveMesh answers whether it wrote.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
os.execute("mkdir -p '" .. root .. "Data/m3'")
write("Data/m3/tex.png", read("Data/FontPngs/default32_1.png"))

local function u16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function u32(n) return u16(n % 65536) .. u16(math.floor(n / 65536)) end
-- A little-endian single float of the simple values the model holds.
local function f32(x)
  if x == 0 then return "\0\0\0\0" end
  local sign = x < 0 and 1 or 0
  local m, e = math.frexp(math.abs(x))
  return u32(sign * 2 ^ 31 + (e + 126) * 2 ^ 23 + math.floor((m * 2 - 1) * 2 ^ 23 + 0.5))
end
local function chunk(id, body) return u16(id) .. u32(6 + #body) .. body end

local vertices = u16(4)
for _, v in ipairs({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}) do vertices = vertices .. f32(v[1]) .. f32(v[2]) .. f32(v[3]) end
local coordinates = u16(4)
for _, t in ipairs({{0, 0}, {1, 0}, {1, 1}, {0.25, 1}}) do coordinates = coordinates .. f32(t[1]) .. f32(t[2]) end
local faces = u16(2) .. u16(0) .. u16(1) .. u16(2) .. u16(0) .. u16(0) .. u16(2) .. u16(3) .. u16(0)
local faceMaterial = chunk(0x4130, "Brick\0" .. u16(2) .. u16(0) .. u16(1))
local object = chunk(0x4100, chunk(0x4110, vertices) .. chunk(0x4140, coordinates) .. chunk(0x4120, faces .. faceMaterial))
local material = chunk(0xAFFF, chunk(0xA000, "Brick\0") .. chunk(0xA200, chunk(0xA300, "tex.png\0")))
write("Data/m3/wall.3ds", chunk(0x4D4D, chunk(0x3D3D, material .. chunk(0x4000, "wall\0" .. object))))

-- The materials with their textures, and the triangles with their corners' coordinates, as the text
-- model export writes them.
local function describe()
  check.eq(saveMesh("Data/m3/look.wtf"), true, "saveMesh answers true when it wrote")
  local triangles = read("Data/m3/look.wtf"):match("#Materials:\n(.-)#Animations")
  os.remove(root .. "Data/m3/look.wtf")
  return check.materials() .. "\n" .. triangles
end

delete(qvx7_scene, true)
check.eq(qvx7_LoadMesh_sf_b(root .. "Data/m3/wall.3ds", 100), true, "the model reads whole")
local before = describe()
check.that(before:find("Brick=Data/m3/tex.png", 1, true), "the texture on Brick: " .. before)
for round = 1, 2 do
  qvx7_SaveMeshAs3DS_sf(root .. "Data/m3/wall.3ds", 100)
  delete(qvx7_scene, true)
  check.eq(qvx7_LoadMesh_sf_b(root .. "Data/m3/wall.3ds", 100), true, round .. ": the export reads whole")
  check.eq(describe(), before, round .. ": materials, texture and coordinates read back")
end
check.eq(saveMesh("Data/no such folder/x.wtf"), false, "saveMesh answers false when it could not write")
check.finish()
