-- The default game: it greets the console and then waits.
print("Quorvex is running the default game.")

function game_idle()
end
