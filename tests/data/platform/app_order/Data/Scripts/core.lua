-- Fixture: runs before the start script.
print("core.lua ran")
