-- A quit behind a save that fails in "Data/edit level.lua", through XTest input, with the level's
-- folder read-only: Ctrl+Q tapped while Ctrl+S is held (the save comes in the pass that acts the
-- quit), Ctrl+Q tapped in the pass the save failed in, after its callback, Ctrl+S then Ctrl+Q during
-- a drag (both wait for the release), and a close from outside (a taskbar's) in the pass the save
-- failed in, after its callback, the window going to the back with it (the program pauses); and W
-- tapped before Ctrl+S in one gap (the save a pass later) with Ctrl+Q, the close box, or a close
-- from outside as the window goes to the back. No quit acts: the editor stays with the failed-save
-- notice and the vertex placed. A later quit with no failed save before it quits; the verdict is
-- printed in the pass before, and six passes after it mean it did not.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local folder = os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/demo"

-- In one gap: W tapped, then Control down, the keys tapped and Control let go. The taps with Control
-- count a pass after the W.
local function plainTapThenCtrl(keys)
  qvx7test.key(W, true)
  qvx7test.key(W, false)
  qvx7test.key("LCTL", true)
  for _, key in ipairs(keys) do
    qvx7test.key(key, true)
    qvx7test.key(key, false)
  end
  qvx7test.key("LCTL", false)
end

local CASES = {
  {name = "Ctrl+Q tapped with Ctrl+S held", run = function()
    qvx7test.key("LCTL", true)
    qvx7test.key(S, true)
    qvx7test.key(Q, true)
    qvx7test.key(Q, false)
    check.wait(6)
    qvx7test.key(S, false)
    qvx7test.key("LCTL", false)
    check.wait(2)
  end},
  {name = "Ctrl+Q tapped in the pass that the save failed in", run = function()
    qvx7test.key("LCTL", true)
    qvx7test.key(S, true)
    qvx7test.key(S, false)
    check.wait(1)
    qvx7test.key(Q, true)
    qvx7test.key(Q, false)
    qvx7test.key("LCTL", false)
    check.wait(6)
  end},
  {name = "a close from outside right after the failed save, the window in the back", run = function()
    qvx7test.key("LCTL", true)
    qvx7test.key(S, true)
    qvx7test.key(S, false)
    qvx7test.key("LCTL", false)
    check.wait(1)
    qvx7test.focusAway(true)
    qvx7test.closeWindow()
    check.wait(1)   -- the pass the close waits for, which runs though the program is paused
    qvx7test.focusAway(false)
    check.wait(4)
  end},
  {name = "W, Ctrl+S and Ctrl+Q typed in one gap", run = function()
    plainTapThenCtrl({S, Q})
    check.wait(6)
  end},
  {name = "W and Ctrl+S typed in one gap with the close box", run = function()
    plainTapThenCtrl({S})
    qvx7test.closeWindow()
    check.wait(6)
  end},
  {name = "W and Ctrl+S typed in one gap with a close from outside, the window in the back", run = function()
    plainTapThenCtrl({S})
    qvx7test.focusAway(true)
    qvx7test.closeWindow()
    check.wait(2)   -- the W's pass and the save's, which run though the program is paused
    qvx7test.focusAway(false)
    check.wait(4)
  end},
  {name = "Ctrl+S then Ctrl+Q during a drag", run = function()
    axesDrag(10, function()
      ctrl(S)
      ctrl(Q)
    end)
    check.wait(4)
  end},
}

check.run(function()
  check.wait(2)
  local placed = placeVertex()
  os.execute("chmod 555 '" .. folder .. "'")
  for _, case in ipairs(CASES) do
    check.hold("AE02", 0)   -- 2: select and move vertices, so that the drag moves the selection
    case.run()
    check.that(failedSaveNoticeShown(), case.name .. ": the editor stays, showing the notice")
    check.eq(meshVertexCount(), placed, case.name .. ": the edit is kept")
  end
  os.execute("chmod 755 '" .. folder .. "'")
  check.verdict()
  ctrl(Q)
  check.wait(6)
  check.fail("Ctrl+Q with no failed save before it did not quit")
end, scriptPass)
