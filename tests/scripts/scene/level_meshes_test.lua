-- Levels made from imported mesh files of every kind: the save leaves the imported file as it was
-- and keeps the level mesh in a text model file of the level's own; loading the level gives back the
-- same triangles, and saving it again gives the same files byte for byte.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
os.execute("mkdir -p '" .. root .. "Data/Imports'")

-- Numbers as the binary files hold them.
local function bigEndian(n, count)
  local out = {}
  for i = count - 1, 0, -1 do out[#out + 1] = string.char(math.floor(n / 2 ^ (8 * i)) % 256) end
  return table.concat(out)
end
local function littleEndian(n, count) return bigEndian(n, count):reverse() end
-- The bits of a float holding x exactly (0 or a normal number).
local function floatBits(x)
  if x == 0 then return 0 end
  local m, e = math.frexp(math.abs(x))
  return (x < 0 and 2 ^ 31 or 0) + (e + 126) * 2 ^ 23 + (m * 2 - 1) * 2 ^ 23
end
local function floats(list, encode)
  local out = {}
  for _, x in ipairs(list) do out[#out + 1] = encode(floatBits(x), 4) end
  return table.concat(out)
end

-- Four points and two triangles on them, in each file's own terms.
local points = {0, 0, 0, 660, 0, 0, 660, 0, 660, 0, 660, 330}
local obj = "v 0 0 0\nv 660 0 0\nv 660 0 660\nv 0 660 330\nvt 0.25 0.5\nvt 0.75 0.5\nvt 0.5 1\n" ..
            "f 1/1 2/2 3/3\nf 1/1 3/3 4/2\n"

local function chunk3ds(id, data) return littleEndian(id, 2) .. littleEndian(6 + #data, 4) .. data end
local threeDS = chunk3ds(0x4D4D, chunk3ds(0x3D3D, chunk3ds(0x4000, "box\0" .. chunk3ds(0x4100,
  chunk3ds(0x4110, littleEndian(4, 2) .. floats(points, littleEndian)) ..
  chunk3ds(0x4120, littleEndian(2, 2) .. littleEndian(0, 2) .. littleEndian(1, 2) .. littleEndian(2, 2) ..
    littleEndian(0, 2) .. littleEndian(0, 2) .. littleEndian(2, 2) .. littleEndian(3, 2) .. littleEndian(0, 2))))))

local function iff(id, data) return id .. bigEndian(#data, 4) .. data end
local function form(kind, chunks) return "FORM" .. bigEndian(#chunks + 4, 4) .. kind .. chunks end
local function polygon(a, b, c, older) return bigEndian(3, 2) .. bigEndian(a, 2) .. bigEndian(b, 2) .. bigEndian(c, 2) .. (older and bigEndian(1, 2) or "") end
-- Surface chunks before the points: the older layout, and a surface built on another one.
local lwo = form("LWO2", iff("TAGS", "S\0") .. iff("SURF", "S\0" .. "Base\0\0" .. "COLR" .. bigEndian(14, 2) .. floats({1, 1, 1}, bigEndian) .. bigEndian(0, 2)) ..
  iff("PNTS", floats(points, bigEndian)) .. iff("POLS", "FACE" .. polygon(0, 1, 2) .. polygon(0, 2, 3)))
local lwob = form("LWOB", iff("SRFS", "S\0") .. iff("SURF", "S\0" .. "COLR" .. bigEndian(4, 2) .. "\200\200\200\0") ..
  iff("PNTS", floats(points, bigEndian)) .. iff("POLS", polygon(0, 1, 2, true) .. polygon(0, 2, 3, true)))

-- Texture numbers 3 and 5 stand as material numbers past the level's materials.
local coalesce = "Coalesce\nVERTICES 4\n0 0 0\n660 0 0\n660 0 660\n0 660 330\nTRIANGLES 2\n" ..
                 "0 1 2 3\n0 0.25 1 0 0.5 1\n0 2 3 5\n0 0 0 0 0 0\n"
local meshwork = "Mesh\t1\t1\rheader\r10\t0\t0\t0\tHEAD\tNone\t100\tROOT\r11\t660\t0\t0\tHEAD\r12\t660\t0\t660\r" ..
                 "13\t0\t660\t330\tTAIL\rEDGES\r0\t1\r1\t2\r2\t0\r2\t3\r3\t0\r" ..
                 "MATERIAL floor\t0\t0\t0\t0\t1\t0\t1\t0\t0\t0\t1320\t1320\t1320\t0\r0\t1\t2\r0\t2\t3\rEND\r"

-- The level mesh as the OBJ writer gives it: vertices, texture coordinates, normals, and the faces,
-- each with the name of its material (a load numbers the level's materials otherwise). Normals are
-- worked out again from the vertices and may come out a last bit apart: six decimals of them.
local function triangles()
  qvx7_SaveMeshAsOBJ_sf(root .. "Data/look.obj", 100)
  local lines, material = {}, ""
  for line in read("Data/look.obj"):gmatch("[^\n]*\n") do
    local x, y, z = line:match("^vn (%S+) (%S+) (%S+)\n")
    if x then lines[#lines + 1] = string.format("vn %f %f %f\n", tonumber(x), tonumber(y), tonumber(z))
    elseif line:find("^usemtl ") then material = line:sub(8, -2)
    elseif line:find("^f ") then lines[#lines + 1] = material .. ": " .. line
    elseif not line:find("^g ") then lines[#lines + 1] = line end
  end
  return table.concat(lines)
end

local files = {
  {"Data/Imports/box.obj", obj, true},
  {"Data/Imports/broken.obj", obj .. "f 1 2 9\n", false},  -- a face naming a vertex it lacks
  {"Data/Imports/box.3ds", threeDS, true},
  {"Data/Imports/box.lwo", lwo, true},
  {"Data/Imports/spheres.lwo", lwob, true},
  {"Data/Imports/ship.txt", coalesce, true},
  {"Data/Imports/floor.msh", meshwork, true},
}
for n, file in ipairs(files) do
  local path, bytes, whole = file[1], file[2], file[3]
  local level = "Data/Levels/import" .. n
  local script, mesh = level .. "/load script.lua", level .. "/level mesh a.wtf"
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  write(path, bytes)
  check.eq(qvx7_LoadMesh_sf_b(root .. path, 100), whole, path .. ": the answer")
  local made = triangles()
  check.eq(select(2, made:gsub(": f ", "")), 2, path .. ": the two triangles imported")
  saveLevel(level)
  check.eq(read(path), bytes, path .. ": the imported file as it was")
  local saved = read(script)
  check.eq(check.loadedMeshes(level)[1], mesh, path .. ": the script loads the level's own mesh file")
  check.that(saved:find("setCameraInfo(QVX7_ROTATION, 0.000000, 180.000000, 0.000000)\n", 1, true), path .. ": no roll of -0")
  local savedMesh = read(mesh)

  loadLevel(level)
  check.eq(triangles(), made, path .. ": the same triangles loaded back")
  saveLevel(level)
  check.eq(read(script), saved, path .. ": the level script saved again")
  check.eq(read(mesh), savedMesh, path .. ": the mesh file saved again")
  check.eq(read(path), bytes, path .. ": the imported file still as it was")
end
check.finish()
