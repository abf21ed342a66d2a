-- "Data/edit level.lua" started afresh, the level's folder read-only, and Ctrl+S pressed while the
-- script loads: the save is made in start-up's first pass and fails. Start-up's next pass opens the
-- level again; the notice of the failed save stays up, as the level on disk is not the one edited, until
-- a save that works takes it away.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local folder = os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/demo"
local saves = printedLines("saving")

os.execute("chmod 555 '" .. folder .. "'")
qvx7test.key("LCTL", true)
qvx7test.key(S, true)

check.run(function()
  check.wait(3)
  qvx7test.key(S, false)
  qvx7test.key("LCTL", false)
  check.wait(3)
  os.execute("chmod 755 '" .. folder .. "'")
  check.eq(saves(), 1, "Ctrl+S pressed as the script loads saved once")
  check.that(failedSaveNoticeShown(), "the failed save's notice is still shown after start-up's reopen")
  ctrl(S)
  check.eq(saves(), 2, "a second Ctrl+S saved")
  check.that(not failedSaveNoticeShown(), "a save that works takes the notice put up again away")
end, scriptPass)
