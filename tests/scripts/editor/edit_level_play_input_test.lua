-- Presses of the mouse made while playing the level from "Data/edit level.lua" belong to the game:
-- back in the editor with Escape, the vertex placement tool has placed nothing where the mouse is and
-- nothing is selected, whether the click ended in the game or the button was still held at Escape.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

-- While playing, the game's one view covers the whole window at topViewPixel().

check.run(function()
  check.wait(2)
  check.hold("AE03", 0)   -- 3: place vertices
  local opened = meshVertexCount()
  local nothing = check.pack(qvx7_GetMeshBounds__6f())
  local rows = {
    {"a click in the game", function()
      qvx7test.button(1, true)
      check.wait(3)
      qvx7test.button(1, false)
      check.wait(3)
      check.hold("ESC", 0)
    end},
    {"a press held across Escape", function()
      qvx7test.button(1, true)
      check.wait(3)
      check.hold("ESC", 0)
      qvx7test.button(1, false)
    end},
  }
  for _, row in ipairs(rows) do
    qvx7test.warp(topViewPixel(3, 2))
    check.hold("AD10", 0)   -- P
    check.eq(qvx7_GetMode__i(), PLAY, "P plays before " .. row[1])
    row[2]()
    check.wait(4)
    check.eq(qvx7_GetMode__i(), 1, "Escape edits again after " .. row[1])
    check.eq(meshVertexCount(), opened, "vertices back from playing after " .. row[1])
    check.values(check.pack(qvx7_GetMeshBounds__6f()), nothing, "nothing selected after " .. row[1])
  end
end, scriptPass)
