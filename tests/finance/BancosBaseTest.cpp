// The Banrisul tab, whose payment forms come from the database: the page a code shows and the
// columns a new row of that code starts with.
#include "ModalidadeFixture.h"

namespace {

// Runs the editor's payment-form mapping on new rows and checks what it does to the page and
// columns. Each test stores title 1, opens a new row through novo with a starting code, and works
// on the form inside the callback. Columns are seeded through c before MapeiaModalidadeCNAB runs,
// so a changed value can be put down to that call. The callbacks return mrCancel.
struct Banrisul : Formulario {
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
};

TEST_F(Banrisul, CodesShowTheirPageAndPrepareTheClearingChamber)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        const char *forma;
        bool paginas;
        const char *camara;
        bool camaraLivre;
    } casos[] = {{"25", false, "", true}, {"10", true, "018", false}, {"45", true, "009", true}, {"01", true, "", true}, {"05", true, "700", false}};
    // With the chamber seeded as 700, code 10 must end at 018 with the group disabled, while 01
    // must end empty with it enabled.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.forma);
        novo(1, 41, k.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            c(f, "CODIGO_COMPENSACAO")->SetAsString("700");
            f->MapeiaModalidadeCNAB();
            // isVisibleTo ignores whether the form itself is on screen.
            EXPECT_EQ(f->Controle("pgcBanrisulTipoDocumentos")->isVisibleTo(f), k.paginas);
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->AsString(), QString::fromLatin1(k.camara));
            EXPECT_EQ(f->Controle("rgpBanrisulCamaraCompensacao")->isEnabled(), k.camaraLivre);
            return mrCancel;
        });
        // Drops pending changes so the next code starts without this row.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Banrisul, ANewRowFromTheSlipGroupLosesItsBarcodeType)
{
    titulo(1, {{"VALOR", 1000}});
    for (const std::pair<const char *, bool> caso : {std::pair{"30", true}, std::pair{"03", false}}) {
        SCOPED_TRACE(caso.first);
        novo(1, 41, caso.first, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            f->MapeiaModalidadeCNAB();
            // Set after the first mapping, so only the second can clear it: starting from 30 it
            // becomes null, from 03 it stays.
            c(f, "ID_TIPO_CODBAR")->SetAsInteger(2);
            c(f, "MODALIDADE_PAGAMENTO")->SetAsString("01");
            f->MapeiaModalidadeCNAB();
            EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->IsNull(), caso.second);
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

TEST_F(Banrisul, PixTransferTakesTheSuppliersKeyUnlessBankData)
{
    titulo(1, {{"VALOR", 1000}});
    host("UPDATE NOVRA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '11222333000181' WHERE CODIGO_FORNECEDOR = 10");
    novo(1, 41, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Filled beforehand so that the null check below proves the mapping emptied it.
        c(f, "CONTA_CORRENTE_FORNECEDOR")->SetAsString("123");
        f->MapeiaModalidadeCNAB();
        EXPECT_EQ(c(f, "CHAVE_PIX")->AsString(), "11222333000181");
        EXPECT_EQ(c(f, "TIPO_CHAVE")->AsString(), "03");
        EXPECT_TRUE(c(f, "CONTA_CORRENTE_FORNECEDOR")->IsNull());
        return mrCancel;
    });
}

}  // namespace
