-- PNG files written through the real program: saveTexture of a made and of a loaded texture, an
-- unknown texture name, and screenshots of the window at its size, at double size and antialiased,
-- with one view and with four.
loadScript("Data/testlib/check.lua")
require("qvx7test")

local folder = os.getenv("QVX7_APP_FOLDER")

local readFile = check.readFile

local function u32(bytes, at)
  local a, b, c, d = bytes:byte(at, at + 3)
  return ((a * 256 + b) * 256 + c) * 256 + d
end

-- Checks the file's signature, one IDAT and the IEND at its end; returns width, height, colour type.
local function pngHeader(name)
  local bytes = readFile(name)
  if not bytes then
    check.fail(name .. " was not written")
    return
  end
  check.eq(bytes:sub(1, 16), "\137PNG\r\n\26\n\0\0\0\13IHDR", name .. " signature and IHDR")
  local n = u32(bytes, 34)
  check.eq(bytes:sub(38, 41), "IDAT", name .. " IDAT")
  check.eq(#bytes, 57 + n, name .. " size")
  check.eq(bytes:sub(-12), "\0\0\0\0IEND\174\66\96\130", name .. " IEND")
  return u32(bytes, 17), u32(bytes, 21), bytes:byte(26)
end

-- A made texture, named with ':' as scripts may write it; the script's text stays as it was.
local name = "Tex:white"
check.eq(make(qvx7_texture, name, 8, 4), "Tex/white", "a blank texture")
saveTexture(name, "Data:white.png")
check.eq(name, "Tex:white", "the name is not changed")
local w, h, colourType = pngHeader("Data/white.png")
check.eq(w, 8, "made texture width")
check.eq(h, 4, "made texture height")
check.eq(colourType, 6, "saved with alpha")

-- A texture loaded from the written file writes the same file again.
loadTexture("Data/white.png")
saveTexture("Data/white.png", "Data/again.png")
check.eq(readFile("Data/again.png"), readFile("Data/white.png"), "a loaded texture saves as it was loaded")

saveTexture("Tex/nothing", "Data/nothing.png")
check.eq(readFile("Data/nothing.png"), nil, "an unknown texture writes nothing")

check.passes({
  function()
    qvx7_SetMode_i(4)
    pause(true)
    qvx7_SetWindowBounds_4i(10, 20, 171, 120)
    pause(false)
  end,
  function()
    local left, top, right, bottom = qvx7_GetWindowBounds__4i()
    local shots = {
      {"plain.png", true, false, 0, 6},
      {"double.png", false, true, 0, 2},
      {"jittered.png", true, false, 4, 6},
      {"both.png", true, true, 8, 6},
    }
    for _, shot in ipairs(shots) do
      qvx7_SaveScreenshot_s2bi(folder .. "Data/" .. shot[1], shot[2], shot[3], shot[4])
      local sw, sh, kind = pngHeader("Data/" .. shot[1])
      check.eq(sw, right - left, shot[1] .. " width")
      check.eq(sh, bottom - top, shot[1] .. " height")
      check.eq(kind, shot[5], shot[1] .. " colour type")
    end
    local left2, top2, right2, bottom2 = qvx7_GetWindowBounds__4i()
    check.eq(right2 - left2, right - left, "the window keeps its width")

    -- A plain background reduces to itself; text drawn at double size comes out half as large.
    qvx7_SaveScreenshot_s2bi(folder .. "Data/plain rgb.png", false, false, 0)
    check.eq(readFile("Data/plain rgb.png"), readFile("Data/double.png"), "an empty frame at double size")

    -- Four views: the perspective view (top-left) shows the frame's clear colour at either size, the
    -- top view (top-right) its grey.
    qvx7_SetBackgroundColor_3f(1, 0, 0)
    qvx7_SetFourViews_b(true)
    for _, shot in ipairs({{"four.png", false}, {"four double.png", true}}) do
      qvx7_SaveScreenshot_s2bi(folder .. "Data/" .. shot[1], false, shot[2], 0)
      local w, h = right - left, bottom - top
      check.values(check.pack(qvx7test.pngPixel(folder .. "Data/" .. shot[1], math.floor(w / 4), math.floor(h / 4))),
                   {255, 0, 0, 255}, shot[1] .. ": the perspective view")
      check.values(check.pack(qvx7test.pngPixel(folder .. "Data/" .. shot[1], math.floor(w * 3 / 4), math.floor(h / 4))),
                   {166, 166, 166, 255}, shot[1] .. ": the top view")
    end
    qvx7_SetFourViews_b(false)
    qvx7_SetBackgroundColor_3f(0.65, 0.65, 0.65)
    local box = make(qvx7_text_box, "Data/FontPngs/default32_1.png")
    setText_boxInfo(box, QVX7_POSITION, 4, 4)
    setText_boxInfo(box, QVX7_TEXT, "Hello")
    qvx7_SaveScreenshot_s2bi(folder .. "Data/text.png", false, false, 0)
    qvx7_SaveScreenshot_s2bi(folder .. "Data/text double.png", false, true, 0)
    check.that(readFile("Data/text.png") ~= readFile("Data/plain rgb.png"), "the text shows")
    check.that(readFile("Data/text double.png") ~= readFile("Data/text.png"), "the text was drawn at double size")
  end,
  function()
    render()
  end,
})
