-- A game clock run a billion times faster than real time (QVX7_SPEED): the time the mouse has stood
-- still, which adds up the clock's steps of every pass, is held within its range and the loop goes on.
loadScript("Data/testlib/check.lua")

setSceneInfo(QVX7_SPEED, 1e9)
local steps = {}
for k = 1, 60 do steps[k] = function() end end
steps[#steps] = function()
  check.values(check.pack(getSceneInfo(QVX7_SPEED)), {1e9}, "the speed")
  setSceneInfo(QVX7_SPEED, 1)
end
check.passes(steps)
