-- Starts "Data/edit level.lua" in a small window for tests that drive it with XTest input, and gives
-- them scriptPass(): one pass of the start script's callbacks, as the game loop would call them. P and
-- Escape install others, which the next pass calls. PLAY is the mode of the game played from the editor.
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
PLAY = 4

local current = {[false] = edit_idle, [true] = game_idle}
function scriptPass()
  local playing = qvx7_GetMode__i() == PLAY
  local edit, game = edit_idle, game_idle
  current[playing]()
  if edit_idle ~= edit then current[false] = edit_idle end
  if game_idle ~= game then current[true] = game_idle end
end
