-- The notice of a failed save in "Data/edit level.lua" is whole in the view it is drawn in, the
-- perspective view: a quarter of the window with the four views, the whole window after V.
loadScript("Data/testlib/check.lua")
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
local EDIT_LEVEL = 1
local folder = os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/demo"

local startIdle, editIdle = game_idle, edit_idle
local function startScriptPass()
  if qvx7_GetMode__i() == EDIT_LEVEL then editIdle() else startIdle() end
end

local left, top, right, bottom = qvx7_GetWindowBounds__4i()

local function notice()
  for k = 1, qvx7_GetNumberOfTextboxes__i() do
    local text = getText_boxInfo(k, QVX7_TEXT) or ""
    if text:find("Could not save", 1, true) then return k, text end
  end
end

local function checkWithin(width, height, layout)
  local k, text = notice()
  if not k then return check.fail(layout .. ": no notice") end
  check.eq((text:gsub("\n", " ")), "Could not save the level (the terminal says why); P plays only a saved level",
           layout .. ": the whole text")
  local boxLeft, boxTop, boxRight, boxBottom = getText_boxInfo(k, QVX7_BOUNDS)
  check.that(boxLeft >= 0 and boxTop >= 0 and boxRight <= width and boxBottom <= height,
             layout .. ": the notice (" .. boxLeft .. ", " .. boxTop .. ", " .. boxRight .. ", " .. boxBottom ..
             ") lies within the view, " .. width .. " by " .. height)
end

check.run(function()
  check.wait(2)
  os.execute("chmod 555 '" .. folder .. "'")
  qvx7test.key("LCTL", true)
  check.hold("AC02", 0)   -- S
  qvx7test.key("LCTL", false)
  local width, height = right - left, bottom - top
  checkWithin(width / 2, height / 2, "four views")
  check.hold("AB04", 0)   -- V
  checkWithin(width, height, "the perspective view alone")
  os.execute("chmod 755 '" .. folder .. "'")
end, startScriptPass)
