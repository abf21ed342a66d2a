-- A game clock run a million times faster than real time (QVX7_SPEED, the fastest it runs): the time
-- the mouse has stood still, which adds up the clock's steps of every pass, is held within its range
-- and the loop goes on. A faster speed, up to the largest float, is refused with a console line and
-- the speed stays; back at speed 1 the clock still moves on.
loadScript("Data/testlib/check.lua")

local function finite(x) return type(x) == "number" and x == x and x > -math.huge and x < math.huge end

check.run(function()
  setSceneInfo(QVX7_SPEED, 1e6)
  check.values(check.pack(getSceneInfo(QVX7_SPEED)), {1e6}, "the fastest speed")
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  for _, speed in ipairs({1000001, 1e9, 3e38, -3e38, 1e39}) do setSceneInfo(QVX7_SPEED, speed) end
  print = console
  check.values(check.pack(getSceneInfo(QVX7_SPEED)), {1e6}, "the speed after faster ones")
  check.eq(#lines, 5, "a console line for each speed refused")
  check.that(lines[1] and lines[1]:find("1000000", 1, true), "the line gives the bound: " .. tostring(lines[1]))

  -- Past 2^31 game milliseconds the still time would overflow its 32 bits.
  local start, passes = time(), 0
  repeat
    check.wait(1)
    passes = passes + 1
    check.that(finite(time()) and finite(passed()), "time and passed at the fastest speed: " .. time() .. ", " .. passed())
  until time() - start > 2.2e6 or passes > 2000
  check.that(time() - start > 2.2e6, "the clock went past 2^31 ms in " .. passes .. " passes")

  setSceneInfo(QVX7_SPEED, 1)
  check.wait(1)
  local before = time()
  check.wait(3)
  check.that(time() > before and passed() >= 0 and passed() < 60,
             "time moves on at speed 1: " .. before .. " to " .. time() .. ", passed " .. passed())
end)
