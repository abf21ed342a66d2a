-- A button already down when the pointer comes into the editor's views is no new press, and its
-- release no click: with tool 3 (place vertices) nothing is placed. The button goes down outside the
-- window, while editing or in the game played from the editor (handed back with Escape meanwhile).
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local P = "AD10"
local left, top, right, bottom = qvx7_GetWindowBounds__4i()

-- The window pixel dh, dv pixels from the top view's centre.
local function topView(dh, dv)
  return math.floor(left + (right - left) * 3 / 4 + dh), math.floor(top + (bottom - top) / 4 + dv)
end

check.run(function()
  check.wait(2)
  check.hold("AE03", 0)   -- 3: place vertices
  for k, inGame in ipairs({false, true}) do
    local name = inGame and "pressed in the game" or "pressed while editing"
    local before = meshVertexCount()
    if inGame then
      check.hold(P, 0)
      check.eq(qvx7_GetMode__i(), PLAY, "P plays")
    end
    qvx7test.warp(right + 200, bottom + 200)
    check.wait(2)
    qvx7test.button(1, true)
    check.wait(3)
    if inGame then
      check.hold("ESC", 0)
      check.wait(3)
      check.eq(qvx7_GetMode__i(), 1, "Escape edits again")
    end
    qvx7test.warp(topView(40 * k - 60, 30))
    check.wait(4)
    qvx7test.button(1, false)
    check.wait(3)
    check.eq(meshVertexCount(), before, name .. ", held into the top view: vertices")
  end
end, scriptPass)
