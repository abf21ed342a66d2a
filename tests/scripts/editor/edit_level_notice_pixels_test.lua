-- The failed-save notice of "Data/edit level.lua" stays readable over the vertex marks and the
-- coloured axes of small views: read from a screenshot, no pixel within its bounds has the blue or
-- the green of a vertex mark, an edge or an axis. The window sizes are those where they met it.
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

local function noticeBounds()
  for k = 1, qvx7_GetNumberOfTextboxes__i() do
    if (getText_boxInfo(k, QVX7_TEXT) or ""):find("^Could not") then return getText_boxInfo(k, QVX7_BOUNDS) end
  end
end

-- A channel above 120 and 60 above both others: the blue and the green the editor draws with.
local function markColour(r, g, b)
  return (b > 120 and b > r + 60 and b > g + 60) or (g > 120 and g > r + 60 and g > b + 60)
end

local LAYOUTS = {
  {"100 by 100, four views", 100, 100, true},
  {"600 by 110, the perspective view alone", 600, 110, false},
  {"160 by 130, the perspective view alone", 160, 130, false},
}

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
    local shot = app .. "Data/notice.png"
    qvx7_SaveScreenshot_s2bi(shot, false, false, 0)
    local left, top, right, bottom = noticeBounds()
    local marks = 0
    -- Inside the bounds, clear of the editor's dotted outline on them.
    for y = top + 1, bottom - 2, 2 do
      for x = left + 1, right - 2, 2 do
        if markColour(qvx7test.pngPixel(shot, x, y)) then marks = marks + 1 end
      end
    end
    check.eq(marks, 0, name .. ": pixels of marks or axes in the notice")
  end
end, startScriptPass)
