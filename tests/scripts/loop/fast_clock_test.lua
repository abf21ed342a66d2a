-- A game clock run a billion times faster than real time (QVX7_SPEED): the time the mouse has stood
-- still, which adds up the clock's steps of every pass, is held within its range and the loop goes on.
-- At a speed near the largest float the clock stays finite, and goes on from there at speed 1.
loadScript("Data/testlib/check.lua")

local function finite(x) return type(x) == "number" and x == x and x > -math.huge and x < math.huge end

setSceneInfo(QVX7_SPEED, 1e9)
local steps = {}
for k = 1, 60 do steps[k] = function() end end
steps[#steps] = function()
  check.values(check.pack(getSceneInfo(QVX7_SPEED)), {1e9}, "the speed")
  setSceneInfo(QVX7_SPEED, 3e38)
end
for k = 1, 10 do
  steps[#steps + 1] = function()
    check.that(finite(time()) and finite(passed()), "time and passed at speed 3e38: " .. time() .. ", " .. passed())
    if k == 10 then setSceneInfo(QVX7_SPEED, 1) end
  end
end
steps[#steps + 1] = function()
  check.that(finite(time()) and passed() >= 0 and passed() < 60, "time and passed at speed 1: " .. time() .. ", " .. passed())
end
check.passes(steps)
