-- A font is its pair of glyph images: a level font that shares only its first image with a font
-- already loaded (the default one, or one a level loaded before) is saved with its own second image,
-- and the level's text boxes draw in the level's own pair.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local default = '{"Data/FontPngs/default32_1.png","Data/FontPngs/default32_2.png"}'
write("Data/FontPngs/mine_1.png", read("Data/FontPngs/default32_1.png"))
write("Data/FontPngs/mine_2.png", read("Data/FontPngs/default32_2.png"))

local function fontsOf(level)
  return read(level .. "/load script.lua"):match("gFontFiles=(%b{})")
end

-- A level whose script loads the default font and `pair`.
local function fontLevel(level, pair)
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  check.eq(saveLevel(level), true, level .. " made")
  local script = read(level .. "/load script.lua")
  write(level .. "/load script.lua", (script:gsub("gFontFiles=%b{}", "gFontFiles={" .. default .. "," .. pair .. "}", 1)))
end

-- Rows: what, the level's pair, the level loaded before it (none: the default font is the one loaded).
local rows = {
  {"the default font's first image", '{"Data/FontPngs/default32_1.png","Data/FontPngs/mine_2.png"}'},
  {"the first image of a font another level loaded", '{"Data/FontPngs/mine_1.png","Data/FontPngs/default32_2.png"}',
   '{"Data/FontPngs/mine_1.png","Data/FontPngs/mine_2.png"}'},
}
for i, row in ipairs(rows) do
  local what, pair, before = row[1], row[2], row[3]
  local level = "Data/Levels/fonts" .. i
  fontLevel(level, pair)
  if before then
    fontLevel(level .. "before", before)
    loadLevel(level .. "before")
  end
  loadLevel(level)
  -- A text box in the pair's first image, which names the level's own font.
  make(qvx7_text_box, pair:match('^{"([^"]*)"'))
  check.eq(saveLevel(level), true, what .. ": saved")
  check.eq(fontsOf(level), "{" .. default .. "," .. pair .. "}", what .. ": the level's own pair saved, and no other")
  loadLevel(level)
  check.eq(saveLevel(level), true, what .. ": loaded and saved again")
  check.eq(fontsOf(level), "{" .. default .. "," .. pair .. "}", what .. ": and saved the same")
end

-- A level whose only font shares its first image with the default one, and a second image that
-- draws other glyphs: its text box draws in that font after a save and a load, as before them.
local level, own = "Data/Levels/fontsown", '{"Data/FontPngs/default32_1.png","Data/Textures/drop.png"}'
fontLevel(level, own)
write(level .. "/load script.lua", (read(level .. "/load script.lua"):gsub("gFontFiles=%b{}", "gFontFiles={" .. own .. "}", 1)))
loadLevel(level)
local box = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
local function width()
  setText_boxInfo(box, QVX7_TEXT, "zzzzzzzz PQRSTUVWXYZ")
  local left, _, right = getText_boxInfo(box, QVX7_BOUNDS)
  return right - left
end
local before = width()
for round = 1, 2 do
  check.eq(saveLevel(level), true, "own font only: saved " .. round)
  check.eq(fontsOf(level), "{" .. own .. "}", "own font only: the level's pair saved, and no other " .. round)
  loadLevel(level)
  box = gTextboxes[1]
  check.eq(width(), before, "own font only: the box's font after the load " .. round)
  check.that(not read(level .. "/load script.lua"):find("QVX7_FONT", 1, true), "own font only: the box named as before " .. round)
end

-- A level using both fonts of such a pair, and a third font: each box is saved so that the load
-- finds its own font, pair or not, and a second save writes the same text.
level = "Data/Levels/fontsboth"
os.execute("mkdir -p '" .. root .. level .. "'")
delete(qvx7_scene, true)
local boxes = {make(qvx7_text_box, "Data/FontPngs/default32_1.png")}
loadFont("Data/FontPngs/default32_1.png", "Data/Textures/drop.png")
boxes[2] = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
loadFont("Data/FontPngs/mine_1.png", "Data/FontPngs/mine_2.png")
boxes[3] = make(qvx7_text_box, "Data/FontPngs/mine_1.png")
local function looks()
  local seen = {}
  for i, b in ipairs(boxes) do
    setText_boxInfo(b, QVX7_TEXT, "zzzzzzzz PQRSTUVWXYZ")
    local left, _, right = getText_boxInfo(b, QVX7_BOUNDS)
    seen[i] = getText_boxInfo(b, QVX7_FONT) .. " " .. (right - left)
  end
  return table.concat(seen, ", ")
end
local made = looks()
check.that(made:match("^[^,]*") ~= made:match(", ([^,]*),"), "the pair's two fonts draw differently: " .. made)
local saved
for round = 1, 2 do
  check.eq(saveLevel(level), true, "both fonts: saved " .. round)
  local script = read(level .. "/load script.lua")
  check.eq(saved or script, script, "both fonts: the same text " .. round)
  saved = script
  loadLevel(level)
  boxes = gTextboxes
  check.eq(looks(), made, "both fonts: each box in its font after the load " .. round)
end
check.finish()
