-- Model particles pushed onto a level floor: their contacts reach coll_prtcl_mesh with the system's
-- name, and a system that dies on contact loses each particle, with its body, at its first contact.
loadScript("Data/testlib/check.lua")

check.floor(10)

local file = io.open(os.getenv("QVX7_APP_FOLDER") .. "Data/rain.txt", "wb")
file:write("model=crate.wtf\nweight=1\namount=2\nlife=-1\narea=2\ndestroy=true\n")
file:close()
local rain = make(qvx7_particle_emitter, "rain", "Data/rain.txt")
check.eq(getParticle_emitterInfo(rain, QVX7_MODEL), "crate.wtf", "the particles' model")
setParticle_emitterInfo(rain, QVX7_POSITION, 0, 3, 0)
setParticle_emitterInfo(rain, QVX7_FORCE, 0, -20, 0)

local hits, names = 0, {}
function coll_prtcl_mesh(name, x, y, z)
  hits = hits + 1
  names[name] = true
end

local pass, started = 0, nil
local function step()
  pass = pass + 1
  if not started and qvx7_GetMode__i() == 4 then
    setParticle_emitterInfo(rain, QVX7_PLAY)
    check.eq(getParticle_emitterInfo(rain, QVX7_COUNT), 2, "two particles")
    started = time()
  end
  -- Two seconds see both particles land on a quiet machine; on a loaded one the landing can come
  -- later, so the wait goes on (up to 45 seconds) until the first contact has come.
  local waited = started and time() - started
  if waited and ((waited > 2 and hits >= 1) or waited > 45 or pass > 30000) then
    check.that(hits >= 1, "coll_prtcl_mesh was called")
    check.that(hits <= 2, "each particle dies at its first contact, got " .. hits)
    check.that(names.rain, "with the system's name")
    game_idle, edit_idle = function() end, function() end
    check.finish()
  end
end
game_idle, edit_idle = step, step
