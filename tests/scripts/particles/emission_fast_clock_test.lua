-- A sped clock makes each pass many seconds of game time long: an emitter makes the particles those
-- seconds owe, up to its own amount, rather than none.
loadScript("Data/testlib/check.lua")

check.floor(60)

-- Rows: the case, the game speed, the emitter's amount (-1: unlimited), the least and most particles
-- after a few passes.
local rows = {
  {"speed 200", 200, -1, 1, 1024},
  {"speed 1000", 1000, -1, 1, 1024},
  {"speed 1000, an amount of 30", 1000, 30, 30, 30},
}

check.run(function()
  for i, row in ipairs(rows) do
    check.writeFile("Data/fast" .. i .. ".emt",
                    "amount=" .. row[3] .. "\nemission rate=0.05\nlife=1000000\nsize=0.5\narea=1\n")
    local p = make(qvx7_particle_emitter, "fast" .. i, "Data/fast" .. i .. ".emt")
    setParticle_emitterInfo(p, QVX7_POSITION, 10 * i, 2, 0)
    setSceneInfo(QVX7_SPEED, row[2])
    setParticle_emitterInfo(p, QVX7_PLAY)
    check.wait(5)
    setSceneInfo(QVX7_SPEED, 0)
    local n = getParticle_emitterInfo(p, QVX7_COUNT)
    check.that(n >= row[4] and n <= row[5], row[1] .. ": " .. n .. " particles, expected " .. row[4] .. " to " .. row[5])
    delete(qvx7_particle_emitter, p)
  end
  setSceneInfo(QVX7_SPEED, 1)
end)
