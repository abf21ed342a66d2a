-- key, input and click with keys and buttons injected through XTest, pass by pass. An event injected
-- in one pass is in the next pass's snapshot.
loadScript("Data/testlib/check.lua")
require("qvx7test")

local left, top, right, bottom = qvx7_GetWindowBounds__4i()
check.passes({
  function() qvx7test.key("AC01", true) end,
  function()
    check.eq(key(97), true, "a held")
    check.eq(key(97, "n"), true, "a pressed in this pass")
    check.eq(key(65), true, "A through the Shift table")
    local character, number, name = input()
    check.eq(character, "a", "input character")
    check.eq(number, 97, "input number")
  end,
  function()
    check.eq(key(97, "n"), false, "pressed for one pass only")
    check.eq(input(), nil, "nothing newly pressed")
    qvx7test.key("AC01", false)
  end,
  function()
    check.eq(key(97, "o"), true, "released in this pass")
    check.eq(key(97), false, "a up")
    qvx7test.key("LFSH", true)
    qvx7test.key("AE01", true)
  end,
  function()
    local character, number, name = input(true)
    check.eq(character, "!", "Shift and 1 in text mode")
    check.eq(number, 33, "its number")
    character, number, name = input()
    check.eq(number, 310, "outside text mode Shift, the later key number, is reported")
    check.eq(name, "Shift", "its name")
    qvx7test.key("AE01", false)
    qvx7test.key("LFSH", false)
    qvx7test.key("LCTL", true)
  end,
  function()
    check.eq(key(462), true, "Control counts as Command")
    check.eq(key(311), true, "and as Control")
    qvx7test.key("LCTL", false)
    qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
    qvx7test.button(1, true)
  end,
  function()
    check.eq(click("n"), true, "a press over the game window")
    check.eq(click(), true, "the button is down")
  end,
  function()
    check.eq(click("n"), false, "one pass per press")
    qvx7test.button(1, false)
  end,
  function()
    check.eq(click("o"), true, "released in this pass")
  end,
})
