-- Checks for script tests run through the program: failures are printed as they happen, and the
-- test ends with one verdict line, "TEST PASS" or "TEST FAIL ...", and quit().
-- Load it with loadScript("Data/testlib/check.lua").

check = {failed = 0}

local function describe(value)
  if type(value) == "string" then return string.format("%q", value) end
  return tostring(value)
end

function check.fail(what)
  check.failed = check.failed + 1
  print("check failed: " .. tostring(what))
end

function check.that(condition, what)
  if not condition then check.fail(what) end
end

function check.eq(actual, expected, what)
  if actual ~= expected then
    check.fail(tostring(what) .. ": got " .. describe(actual) .. ", expected " .. describe(expected))
  end
end

-- The values of a call, packed so that trailing nils count.
function check.pack(...)
  return {n = select("#", ...), ...}
end

function check.finish()
  if check.failed == 0 then
    print("TEST PASS")
  else
    print("TEST FAIL " .. check.failed .. " check(s) failed")
  end
  quit()
end

-- Runs step k on the k-th game-loop pass from now (through game_idle and edit_idle alike), then
-- finishes. A step that raises an error counts as a failure; the callbacks' own errors are silent.
function check.passes(steps)
  local k = 0
  local function pass()
    k = k + 1
    if steps[k] then
      local ok, message = pcall(steps[k])
      if not ok then check.fail("step " .. k .. ": " .. tostring(message)) end
    end
    if k >= #steps then
      game_idle, edit_idle = function() end, function() end
      check.finish()
    end
  end
  game_idle, edit_idle = pass, pass
end
