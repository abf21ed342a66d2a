-- Frames drawn at once through the real window: render in the middle of a pass, in the running game
-- and in the level editor, the draw command, and new window bounds while paused.
loadScript("Data/testlib/check.lua")

check.passes({
  function()
    render()
  end,
  function()
    qvx7_SetMode_i(1)
  end,
  function()
    render()
    qvx7_DrawGL()
  end,
  function()
    qvx7_SetMode_i(4)
    pause(true)
    qvx7_SetWindowBounds_4i(10, 20, 330, 260)
    pause(false)
    local left, top, right, bottom = qvx7_GetWindowBounds__4i()
    check.eq(right - left, 320, "width")
    check.eq(bottom - top, 240, "height")
  end,
  function()
    render()
  end,
})
