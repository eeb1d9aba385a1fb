// The form-number confirmation before invoices print: empty, another number and the right one;
// Esc leaves it.
#include "ModuleFixture.h"
#include "edoc/U_eDocValidaNumeroNota.h"

namespace {

// Calls the dialog's button and key handlers directly: each test sets v_numero_nota as the
// expected number, acts, then reads ModalResult and the recorded message boxes.
class ValidaNumeroNota : public ModuleFixture {};

TEST_F(ValidaNumeroNota, OnlyTheNotesNumberConfirms)
{
    TF_eDocValidaNumeroNota d;
    d.v_numero_nota = 1234;
    d.SpeedButton2->click();
    EXPECT_EQ(dialogs->lastText(), "É necessário informar o número da Nota!");
    EXPECT_NE(d.ModalResult(), mrOk);
    d.Edit1->SetText("1235");
    d.SpeedButton2->click();
    EXPECT_EQ(dialogs->lastText(),
              "O Número de Documento informado (1235) não corresponde com a Sequencia correta de Numeração das Notas (1234). Por favor, verifique!");
    EXPECT_NE(d.ModalResult(), mrOk);
    d.Edit1->SetText("1234");
    d.SpeedButton2->click();
    EXPECT_EQ(d.ModalResult(), mrOk);
    // Two refusals make two boxes, so the click with the right number added none.
    EXPECT_EQ(dialogs->shown.size(), 2u);
}

TEST_F(ValidaNumeroNota, EscLeavesWithoutConfirming)
{
    TF_eDocValidaNumeroNota d;
    d.v_numero_nota = 1234;
    d.Edit1->SetText("1234");
    // 0x1B is the Esc character. The right number is already typed, so mrCancel shows that Esc
    // never confirms a valid entry.
    QChar esc(0x1B);
    d.FormKeyPress(esc);
    EXPECT_EQ(d.ModalResult(), mrCancel);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
