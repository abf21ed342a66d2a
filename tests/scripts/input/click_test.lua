-- click with the button pressed through XTest, pass by pass: a new press ("n") is one that went down
-- over the game's view while the game ran; a button already down when the pointer comes into the
-- view, or when the game starts, is none, and its release ("o") is not the game's either. Plain
-- click() is the button over the view, as it always was. The editor's press under way when a script
-- starts the game does not come back as a click when the editor takes over again.
loadScript("Data/testlib/check.lua")
require("qvx7test")

local EDIT_LEVEL, GAME = 1, 4
local left, top, right, bottom = qvx7_GetWindowBounds__4i()
local midH, midV = math.floor((left + right) / 2), math.floor((top + bottom) / 2)

-- Inside check.run: n passes, counting those in which click("n") and click("o") held, and whether
-- click() held in any.
local seen
local function watch(n)
  for _ = 1, n do
    check.wait(1)
    if click("n") then seen.new = seen.new + 1 end
    if click("o") then seen.released = seen.released + 1 end
    seen.held = seen.held or click()
  end
end

local rows = {
  -- name, the passes of the press, then the passes expected with "n" and with "o", and click() held
  {"an ordinary click in the view", function()
    qvx7test.warp(midH, midV)
    watch(2)
    qvx7test.button(1, true)
    watch(3)
    qvx7test.button(1, false)
    watch(3)
  end, 1, 1, true},
  {"a press begun outside the window and moved in", function()
    qvx7test.warp(right + 200, bottom + 200)
    watch(2)
    qvx7test.button(1, true)
    watch(3)
    qvx7test.warp(midH, midV)
    watch(3)
    qvx7test.button(1, false)
    watch(3)
  end, 0, 0, true},
  {"a press held across a script's switch to the game", function()
    qvx7_SetMode_i(EDIT_LEVEL)
    qvx7_SetMeshTool_i(3)   -- place vertices, on release
    qvx7_SetPlaneInfo_if(1, -5)
    qvx7test.warp(midH, midV)
    check.wait(2)
    qvx7test.button(1, true)
    check.wait(3)
    qvx7_SetMode_i(GAME)
    watch(3)
    qvx7test.button(1, false)
    watch(3)
  end, 0, 0, true},
}

check.run(function()
  check.wait(3)   -- start-up's second pass puts the program in the running game
  local nothing = check.pack(qvx7_GetMeshBounds__6f())
  for _, row in ipairs(rows) do
    local name, press, new, released, held = unpack(row)
    qvx7_SetMode_i(GAME)
    seen = {new = 0, released = 0, held = false}
    press()
    check.eq(seen.new, new, name .. ": passes with a new press")
    check.eq(seen.released, released, name .. ": passes with a release")
    check.eq(seen.held, held, name .. ": the button held over the view")
  end
  -- Back in the editor, the press that went down there before the game started places nothing.
  qvx7_SetMode_i(EDIT_LEVEL)
  check.wait(4)
  check.values(check.pack(qvx7_GetMeshBounds__6f()), nothing, "no vertex placed after the game")
end)
