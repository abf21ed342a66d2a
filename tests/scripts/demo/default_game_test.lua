-- The default game as a player starts it: "Data/game script.lua" loads the demo level. Its first
-- frame, before anything has moved, is compared with a reference image; then the game runs under
-- physics until its clock has passed six seconds, and the objects must have moved, stayed in the
-- yard and come to rest.
loadScript("Data/testlib/check.lua")
require("qvx7test")

qvx7_SetWindowBounds_4i(10, 20, 266, 212)
loadScript("Data/game script.lua")
local gameIdle = game_idle

local function positions()
  local list = {}
  for i = 1, #gObjects do list[i] = {getObjectInfo(gObjects[i].cObj, QVX7_POSITION)} end
  return list
end

local pass, start, first = 0, nil, nil
local function step()
  pass = pass + 1
  if pass == 1 then
    check.eq(#gObjects, 7, "the level's objects")
    local fountain = get(qvx7_particle_emitter, "fountain")
    check.that(fountain ~= nil, "the fountain")
    -- Its spray is random: the compared frame is drawn without it.
    setParticle_emitterInfo(fountain, QVX7_STOP)
    for n = 1, 1024 do setParticleInfo(fountain, n, QVX7_KILL) end
    render()
    check.eq(qvx7test.compareFrame("default_game_first_frame"), "", "the first frame")
    setParticle_emitterInfo(fountain, QVX7_PLAY)
    first, start = positions(), time()
  end
  gameIdle()
  if pass > 1 and (time() - start > 6 or pass > 6000) then
    local now, moved = positions(), 0
    for i, p in ipairs(now) do
      local d = math.sqrt((p[1] - first[i][1]) ^ 2 + (p[2] - first[i][2]) ^ 2 + (p[3] - first[i][3]) ^ 2)
      if d > 0.5 then moved = moved + 1 end
      local name = getObjectInfo(gObjects[i].cObj, QVX7_NAME)
      check.that(math.abs(p[1]) < 12 and math.abs(p[3]) < 12 and p[2] > -0.6 and p[2] < 8,
                 name .. " stays in the yard, at " .. table.concat(p, ", "))
      local speed = math.sqrt(select(1, getObjectInfo(gObjects[i].cObj, QVX7_VELOCITY)) ^ 2 +
                              select(2, getObjectInfo(gObjects[i].cObj, QVX7_VELOCITY)) ^ 2 +
                              select(3, getObjectInfo(gObjects[i].cObj, QVX7_VELOCITY)) ^ 2)
      check.that(speed < 0.2, name .. " has come to rest, speed " .. speed)
    end
    check.that(moved >= 3, "objects fell and rolled: " .. moved .. " moved")
    game_idle = function() end
    check.finish()
  end
end
game_idle = step
