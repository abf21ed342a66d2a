-- Model particles pushed onto a level floor: their contacts reach coll_prtcl_mesh with the system's
-- name, and a system that dies on contact loses each particle, with its body, at its first contact.
-- Each system has one particle, and the two systems stand 6 apart: two crates born touching would
-- meet each other first and, dying at that contact, never reach the floor.
loadScript("Data/testlib/check.lua")

check.floor(10)

local file = io.open(os.getenv("QVX7_APP_FOLDER") .. "Data/rain.txt", "wb")
file:write("model=crate.wtf\nweight=1\namount=1\nlife=-1\narea=0.5\ndestroy=true\n")
file:close()
local systems = {}
for i, x in ipairs({-3, 3}) do
  local s = make(qvx7_particle_emitter, "rain" .. i, "Data/rain.txt")
  check.eq(getParticle_emitterInfo(s, QVX7_MODEL), "crate.wtf", "the particles' model")
  setParticle_emitterInfo(s, QVX7_POSITION, x, 3, 0)
  setParticle_emitterInfo(s, QVX7_FORCE, 0, -20, 0)
  systems[i] = s
end

local hits = {}
function coll_prtcl_mesh(name, x, y, z)
  hits[name] = (hits[name] or 0) + 1
end

local pass, started = 0, nil
local function step()
  pass = pass + 1
  if not started and qvx7_GetMode__i() == 4 then
    for _, s in ipairs(systems) do
      setParticle_emitterInfo(s, QVX7_PLAY)
      check.eq(getParticle_emitterInfo(s, QVX7_COUNT), 1, "one particle")
    end
    started = time()
  end
  -- Both land within a second of game time; the wait goes on past both landings for a second
  -- contact that must not come, and up to 45 seconds for a landing that never comes.
  local waited = started and time() - started
  if waited and ((waited > 2 and hits.rain1 and hits.rain2) or waited > 45 or pass > 30000) then
    check.eq(hits.rain1, 1, "coll_prtcl_mesh calls with the first system's name")
    check.eq(hits.rain2, 1, "coll_prtcl_mesh calls with the second system's name")
    game_idle, edit_idle = function() end, function() end
    check.finish()
  end
end
game_idle, edit_idle = step, step
