-- "Data/edit level.lua" when the level cannot be saved (its folder made read-only): P does not play
-- and the level being edited stays as it is, the window says that the save failed (once, however often
-- it fails), and P plays once a save works again, without the notice in the saved level.
loadScript("Data/testlib/check.lua")
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
local EDIT_LEVEL, PLAY = 1, 4
local folder = os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/demo"

-- The start script's callbacks, called by the test's driver: the start-up one until the editor
-- takes over, then the editor's while editing; none once P plays (this test does not play on).
local startIdle, editIdle = game_idle, edit_idle
local edited = false
local function startScriptPass()
  if qvx7_GetMode__i() == EDIT_LEVEL then
    edited = true
    editIdle()
  elseif not edited then
    startIdle()
  end
end

local function noticeShown()
  for k = 1, qvx7_GetNumberOfTextboxes__i() do
    if (getText_boxInfo(k, QVX7_TEXT) or ""):find("Could not save the level", 1, true) then return true end
  end
  return false
end

check.run(function()
  check.wait(2)
  check.eq(qvx7_GetMode__i(), EDIT_LEVEL, "level editing after start-up")
  local boxes = qvx7_GetNumberOfTextboxes__i()
  local box = get(qvx7_object, "woodbox4")
  setObjectInfo(box, QVX7_POSITION, 3, 1, 3)
  os.execute("chmod 555 '" .. folder .. "'")
  check.hold("AD10", 0)   -- P
  check.eq(qvx7_GetMode__i(), EDIT_LEVEL, "no play after a failed save")
  check.values(check.pack(getObjectInfo(box, QVX7_POSITION)), {3, 1, 3}, "the moved box stays moved")
  check.that(noticeShown(), "the window says the save failed")
  local withNotice = qvx7_GetNumberOfTextboxes__i()
  check.hold("AD10", 0)   -- P, failing again
  check.eq(qvx7_GetNumberOfTextboxes__i(), withNotice, "a second failed save shows its notice in place of the first")

  os.execute("chmod 755 '" .. folder .. "'")
  check.hold("AD10", 0)   -- P
  check.eq(qvx7_GetMode__i(), PLAY, "P plays after a save that worked")
  check.that(not noticeShown(), "the notice is gone")
  check.eq(qvx7_GetNumberOfTextboxes__i(), boxes, "the saved level's text boxes, without the notice")
end, startScriptPass)
