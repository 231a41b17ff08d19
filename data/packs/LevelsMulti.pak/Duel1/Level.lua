return {
    Title = "Duel1",
    Gravity = 9.81,
}
