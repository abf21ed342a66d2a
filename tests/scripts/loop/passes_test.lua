-- The first two timer passes, the clock and the loop's callbacks, from the start script on.
loadScript("Data/testlib/check.lua")

qvx7_SetMode_i(1)   -- the second pass brings the running game back
local t1
check.passes({
  function()        -- pass 1: runs in the level editor, through edit_idle
    check.eq(qvx7_GetMode__i(), 1, "first pass mode")
    t1 = time()
  end,
  function()        -- pass 2: the running game
    check.eq(qvx7_GetMode__i(), 4, "second pass mode")
    check.that(time() >= t1, "game time does not run backwards")
    check.that(passed() >= 0, "passed is not negative")
  end,
  function()
    check.that(time() > t1, "game time advances")
    check.eq(qvx7_GetElapsedSeconds__f() >= 0, true, "elapsed seconds")
  end,
})
