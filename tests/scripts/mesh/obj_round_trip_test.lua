-- An OBJ export read back into a cleared scene gives the materials it was written from: the floor's
-- textured Default comes back as the scene's material 1 with its texture on the faces, and exporting
-- again gives the same files, however many rounds. An export into a folder reached through a link
-- reads back so through the link and from the folder's real place, and an export over it goes in.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read = check.readFile
local png = "Data/FontPngs/default32_1.png"
os.execute("mkdir -p '" .. root .. "Data/o'")

local materials = check.materials
-- The OBJ file without its mtllib line, which names the file's own material file.
local function body(name) return (read("Data/o/" .. name .. ".obj"):gsub("mtllib [^\n]*\n", "", 1)) end

delete(qvx7_scene, true)
check.floor(5)
setMaterialInfo(get(qvx7_material, 0, 1), QVX7_TEXTURE, 1, png)
local before = materials()
check.eq(before, "Default=" .. png, "the floor's material")
qvx7_SaveMeshAsOBJ_sf(root .. "Data/o/a.obj", 100)
for round, name in ipairs({"b", "c", "d"}) do
  delete(qvx7_scene, true)
  check.eq(qvx7_LoadMesh_sf_b(root .. "Data/o/" .. ({"a", "b", "c"})[round] .. ".obj", 100), true, name .. ": the import")
  check.eq(materials(), before, name .. ": the materials read back")
  qvx7_SaveMeshAsOBJ_sf(root .. "Data/o/" .. name .. ".obj", 100)
  check.eq(read("Data/o/" .. name .. ".mtl"), read("Data/o/a.mtl"), name .. ": the material file written again")
end
check.eq(body("d"), body("b"), "the OBJ file written again")

os.execute("cd '" .. root .. "Data' && mkdir -p deep/a/b && ln -s deep/a/b link")
qvx7_SaveMeshAsOBJ_sf(root .. "Data/link/x.obj", 100)
for _, spelling in ipairs({"link", "deep/a/b"}) do
  delete(qvx7_scene, true)
  check.eq(qvx7_LoadMesh_sf_b(root .. "Data/" .. spelling .. "/x.obj", 100), true, spelling .. ": the import")
  check.eq(materials(), before, spelling .. ": the materials read back")
end
local first = read("Data/link/x.obj")
delete(qvx7_scene, true)
check.floor(3)
qvx7_SaveMeshAsOBJ_sf(root .. "Data/link/x.obj", 100)
check.eq(read("Data/link/x.obj") ~= first, true, "an export over the export in the linked folder goes in")
check.finish()
