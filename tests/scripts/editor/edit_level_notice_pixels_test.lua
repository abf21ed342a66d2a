-- The failed-save notice of "Data/edit level.lua" stays readable over the vertex marks and the
-- coloured axes of small views: read from a screenshot, every pixel of its red letters is bordered
-- only by red, near-black or a mix of the two, so no mark, edge, axis, sky or text-box outline touches
-- a letter. The window sizes are those where marks and axes lay under it, and those where a line's
-- last letter reached the box's measured right edge (the measure drops a pixel's fraction).
loadScript("Data/testlib/check.lua")
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
local EDIT_LEVEL = 1
local app = os.getenv("QVX7_APP_FOLDER")
local folder = app .. "Data/Levels/demo"

local startIdle, editIdle = game_idle, edit_idle
local function startScriptPass()
  if qvx7_GetMode__i() == EDIT_LEVEL then editIdle() else startIdle() end
end

-- The bounds of the last box with the notice's text: the one drawn over any others.
local function noticeBounds()
  local bounds
  for k = 1, qvx7_GetNumberOfTextboxes__i() do
    if (getText_boxInfo(k, QVX7_TEXT) or ""):find("^Could not") then bounds = check.pack(getText_boxInfo(k, QVX7_BOUNDS)) end
  end
  return unpack(bounds)
end

-- The notice's red, over its near-black rim or not: green and blue alike (unlike the orange-red of
-- the level's objects), each near a quarter of the red (unlike the pure red of the x axis).
local function letter(r, g, b) return r > 150 and r > g + 80 and math.abs(g - b) < 16 and g * 6 > r end
-- The notice's red, near black or a mix of the two: the view's blues, greens and greys have more
-- green or blue, until more than half hidden; white (the editor's dotted outline of a text box) has
-- both, and the x axis's red too little of either.
local function rimOrLetter(r, g, b) return g < 110 and b < 110 and g * 6 + 40 > r end

local LAYOUTS = {
  {"100 by 100, four views", 100, 100, true},
  {"600 by 110, the perspective view alone", 600, 110, false},
  {"160 by 130, the perspective view alone", 160, 130, false},
  {"1200 by 60, four views: one line", 1200, 60, true},
  {"250 by 250, the perspective view alone: wrapped", 250, 250, false},
  {"1270 by 1000, the perspective view alone: one line at full size", 1270, 1000, false},
}
-- Letters are looked for this far past the box's bounds: a line's ink ends within a pixel of its
-- measured right edge.
local BEYOND = 3

check.run(function()
  check.wait(2)
  os.execute("chmod 555 '" .. folder .. "'")
  qvx7test.key("LCTL", true)
  check.hold("AC02", 0)   -- S
  qvx7test.key("LCTL", false)
  os.execute("chmod 755 '" .. folder .. "'")
  for _, row in ipairs(LAYOUTS) do
    local name, width, height, four = unpack(row)
    qvx7_SetWindowBounds_4i(10, 20, 10 + width, 20 + height)
    qvx7_SetFourViews_b(four)
    check.wait(3)
    local shot = app .. "Data/notice_" .. width .. "x" .. height .. ".png"
    qvx7_SaveScreenshot_s2bi(shot, false, false, 0)
    local left, top, right, bottom = noticeBounds()
    local pixels = {}
    local function pixel(x, y)
      local key = y * 65536 + x
      if not pixels[key] then pixels[key] = check.pack(qvx7test.pngPixel(shot, x, y)) end
      return unpack(pixels[key])
    end
    local letters, touched = 0, 0
    for y = top - BEYOND, bottom - 1 + BEYOND do
      for x = left - BEYOND, right - 1 + BEYOND do
        if letter(pixel(x, y)) then
          letters = letters + 1
          local bare = false
          for dy = -1, 1 do
            for dx = -1, 1 do
              if (dx ~= 0 or dy ~= 0) and not rimOrLetter(pixel(x + dx, y + dy)) then bare = true end
            end
          end
          if bare then touched = touched + 1 end
        end
      end
    end
    check.that(letters >= 20, name .. ": the notice's red letters are drawn (" .. letters .. " pixels)")
    check.eq(touched, 0, name .. ": letter pixels touched by anything but their rim, of " .. letters)
  end
end, startScriptPass)
