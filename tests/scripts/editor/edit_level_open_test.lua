-- What "Data/edit level.lua" leaves selected when it opens the level, at start-up and again back from
-- playing: no entity, so that the entity tool's keys (keypad 7 moves, Backspace deletes the
-- selection) leave the level script's last made entity, the particle emitter "fountain", alone.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

-- The fountain's position, or nothing once it is gone.
local function fountain()
  local ok, emitter = pcall(get, qvx7_particle_emitter, "fountain")
  if not (ok and emitter) then return check.pack() end
  return check.pack(getParticle_emitterInfo(emitter, QVX7_POSITION))
end

check.run(function()
  check.wait(2)
  local opened = fountain()
  check.eq(opened.n, 3, "the demo level has the fountain")
  local openings = {
    {"at start-up", function() end},
    {"back from playing", function()
      check.hold("AD10", 0)   -- P
      check.eq(qvx7_GetMode__i(), PLAY, "P plays")
      check.hold("ESC", 0)
    end},
  }
  for _, row in ipairs(openings) do
    row[2]()
    check.eq(qvx7_GetSelection__s(), "", "no entity selected " .. row[1])
    check.hold("AE10", 0)   -- 0: the entity tool
    check.hold("KP7", 0.2)
    check.hold("BKSP", 0)
    check.values(fountain(), opened, "the entity tool's keys leave the fountain " .. row[1])
    check.hold("AE02", 0)
  end
end, scriptPass)
