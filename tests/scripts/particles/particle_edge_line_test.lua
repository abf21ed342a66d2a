-- Physics particles of a stream that reaches the world's edge (x = 10000) are stopped there, each a
-- body of its own: the console names their emitter once, and once more after the script moves it.
loadScript("Data/testlib/check.lua")

check.floor(12000)

local stopLine = "stopped a body it could no longer hold"
check.writeFile("Data/edge.emt", "model=crate.wtf\nweight=1\namount=-1\nemission rate=0.05\nlife=3\narea=1\nvelocity=60,5,0\n")
-- Rows: the emitter's name, its lane along z.
local rows = {{"debris", 0}, {"fountain", 40}}
local emitters = {}
for i, row in ipairs(rows) do
  emitters[i] = make(qvx7_particle_emitter, row[1], "Data/edge.emt")
  setParticle_emitterInfo(emitters[i], QVX7_POSITION, 9985, 5, row[2])
  setParticle_emitterInfo(emitters[i], QVX7_PLAY)
end

-- Plays the passes with print caught; the stop lines naming each row's emitter, and all of them.
local function linesOver(passes)
  local counts, realPrint = {}, print
  print = function(text)
    text = tostring(text)
    if text:find(stopLine, 1, true) then
      counts.all = (counts.all or 0) + 1
      for i, row in ipairs(rows) do
        if text:find('"' .. row[1] .. '"', 1, true) then counts[i] = (counts[i] or 0) + 1 end
      end
    end
    realPrint(text)
  end
  for _ = 1, passes do
    check.wait(1)
    newtonPass(0.05)
  end
  print = realPrint
  return counts
end

check.run(function()
  local counts = linesOver(120)
  for i, row in ipairs(rows) do
    check.eq(counts[i], 1, row[1] .. ": its stream named once")
  end
  check.eq(counts.all, #rows, "no other stop line")
  setParticle_emitterInfo(emitters[1], QVX7_POSITION, 9985, 5, 0.5)
  counts = linesOver(60)
  check.eq(counts[1], 1, "debris: named again once after it was moved")
  check.eq(counts[2], nil, "fountain: not named again")
  check.finish()
end)
