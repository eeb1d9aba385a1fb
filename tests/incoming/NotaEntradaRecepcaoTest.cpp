// The product reception of the incoming detail ("Recepção Produto"): which receptions the exit
// accepts and the lookup offers (company, the supplier's entity, not received by an invoice of
// their number and series nor held by another invoice), and the stored reception kept while the
// note is edited. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal5.h"

namespace {

class RecepcaoProduto : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // Supplier 10's entity is 100. Receptions: 1 free; 2 of entity 101; 3 of company 2; 4 of
        // number 777 series 1, which invoice 926 is; 5 held by invoice 925; 6 held by 920 itself.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD, "
                 "ID_RECEPCAO_PRODUTO) VALUES (920, 1, 10, 4, 900, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 2, 6)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, SITUACAO, "
                 "ID_RECEPCAO_PRODUTO) VALUES (925, 1, 10, 901, '1', 'A', 5)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, SITUACAO) "
                 "VALUES (926, 1, 10, 777, '1', 'A')",
             })
            host(QString::fromUtf8(sql));
        const int recepcoes[][3] = {{1, 1, 100}, {2, 1, 101}, {3, 2, 100}, {4, 1, 100}, {5, 1, 100}, {6, 1, 100}};
        for (const auto &r : recepcoes)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, DATA_RECEPCAO, NUMERO_ROMANEIO, "
                                "NUMERO_NOTA_ENTRADA, SERIE) VALUES (:I, :E, :N, TRUNC(SYSDATE), :R, :NF, :S)"),
                 {{"I", r[0]}, {"E", r[1]}, {"N", r[2]}, {"R", 7000 + r[0]}, {"NF", r[0] == 4 ? QVariant(777) : QVariant()},
                  {"S", r[0] == 4 ? QVariant(QStringLiteral("1")) : QVariant()}});
        m_pesquisa.cria();
        abreLista();
        EXPECT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
        ws->Q_Nota_Entrada->Edit();
        detalhe->FormShow();
    }
    void TearDown() override
    {
        if (ws && ws->Q_Nota_Entrada->State() != TDataSetState::dsBrowse)
            ws->Q_Nota_Entrada->Cancel();
        m_pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

TEST_F(RecepcaoProduto, TheExitAcceptsAFreeReceptionOfTheSuppliersEntityAndKeepsTheStoredOne)
{
    const struct {
        int recepcao;
        bool aceita;
    } casos[] = {
        {6, true},   // the note's stored reception, kept while it is edited
        {1, true},   // free, of the company and the supplier's entity
        {2, false},  // another entity's
        {3, false},  // another company's
        {4, false},  // invoice 926 is its number and series
        {5, false},  // invoice 925's reception
        {999, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.recepcao);
        dialogs->shown.clear();
        f("ID_RECEPCAO_PRODUTO")->SetValue(c.recepcao);
        const QString r = tenta([&] { detalhe->DBEdit16Exit(detalhe->DBEdit16); });
        if (c.aceita) {
            EXPECT_EQ(r, QString());
            EXPECT_TRUE(dialogs->shown.empty());
            EXPECT_EQ(f("ID_RECEPCAO_PRODUTO")->AsInteger(), c.recepcao);
        } else {
            EXPECT_EQ(r, QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Recepção do Produto não informada no Sistema!"));
            EXPECT_TRUE(f("ID_RECEPCAO_PRODUTO")->IsNull());
        }
    }
}

TEST_F(RecepcaoProduto, TheLookupOffersOnlyFreeReceptionsAndItsChoiceIsChecked)
{
    QStringList oferecidas;
    modal->expect([&](TForm *) {
        TQuery *q = F_PesquisaGlobal5->Query;
        for (q->First(); !q->Eof(); q->Next())
            oferecidas << q->Fields(0)->AsString();
        return q->Locate(q->Fields(0)->FieldName(), 1) ? mrOk : mrCancel;
    });
    detalhe->SpeedButton7Click(detalhe->SpeedButton7);
    // Not 6 either: another note could not take what 920 holds.
    EXPECT_EQ(oferecidas, QStringList{QStringLiteral("1")});
    EXPECT_EQ(f("ID_RECEPCAO_PRODUTO")->AsInteger(), 1);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
