// The cattle purchase orders and the supply orders of the incoming detail: what each search
// offers, the links written at once (inside a transaction the caller holds, never loose on the
// connection), the first cattle order of a category that requires one, and removals that act only
// on a current row of a note open to change. The same cases run on the embedded server and on
// PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "db/Database.h"
#include "framework/U_PesquisaGlobal5.h"

#include <functional>

namespace {

class OrdemAnimais : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 // Category 8 requires cattle orders; 9 supply orders.
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, EXIGE_ORDEM_COMPRA_ANIMAIS) "
                 "VALUES (8, 'Compra de gado', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, EXIGE_ORDEM_ABASTECIMENTO) "
                 "VALUES (9, 'Abastecimento', 1, 1)",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) VALUES (50, 'Fazenda Boa Vista', 100)",
                 "INSERT INTO NOVRA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (70, 100)",
                 // Cattle orders: 501 of 1,000 (1 December), 504 of 500 (5 December), 502 of 0 and
                 // 503 without a value.
                 "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_TOTAL, DATA_EMISSAO, ID_PECUARISTA) "
                 "VALUES (501, 50, 1000, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 70)",
                 "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_TOTAL, DATA_EMISSAO, ID_PECUARISTA) "
                 "VALUES (504, 50, 500, TO_DATE('05/12/2026', 'DD/MM/YYYY'), 70)",
                 "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, VALOR_TOTAL, DATA_EMISSAO) "
                 "VALUES (502, 50, 0, TO_DATE('06/12/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, DATA_EMISSAO) "
                 "VALUES (503, 50, TO_DATE('07/12/2026', 'DD/MM/YYYY'))",
                 // A trip of 3 December and its supply orders: 101 of supplier 10, free; 102 of
                 // supplier 11; 103 cancelled on a day; 104 cancelled by its flag; 105 tied to 930.
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (60, 1, TO_DATE('03/12/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO) "
                 "VALUES (930, 1, 10, 800, 'A')",
             })
            host(QString::fromUtf8(sql));
        abastecimento(1, 101, 10, "NULL", 0, "NULL");
        abastecimento(2, 102, 11, "NULL", 0, "NULL");
        abastecimento(3, 103, 10, "TO_DATE('04/12/2026', 'DD/MM/YYYY')", 0, "NULL");
        abastecimento(4, 104, 10, "NULL", 1, "NULL");
        abastecimento(5, 105, 10, "NULL", 0, "930");
        nota(920, 8, "A");
        nota(921, 8, "A");
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        m_pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    void abastecimento(int id, int codigo, int fornecedor, const char *cancelamento, int cancelado, const char *nota)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
                            "CODIGO_FORNECEDOR, DATA_CANCELAMENTO, CANCELADO, SEQUENCIAL_NOTA_ENTRADA) VALUES (%1, 60, %2, %3, %4, %5, %6)")
                 .arg(id)
                 .arg(codigo)
                 .arg(fornecedor)
                 .arg(QString::fromLatin1(cancelamento))
                 .arg(cancelado)
                 .arg(QString::fromLatin1(nota)));
    }
    void nota(int chave, int categoria, const char *situacao)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                            "VALUES (:K, 1, 10, :C, :K, '1', 'NFE', 'M', :S, TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 2)"),
             {{"K", chave}, {"C", categoria}, {"S", QString::fromLatin1(situacao)}});
    }
    void abre(int chave)
    {
        if (editando(ws->Q_Nota_Entrada))
            ws->Q_Nota_Entrada->Cancel();
        abreLista();
        ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        ws->Q_Nota_Entrada->Edit();
        detalhe->FormShow();
    }
    static bool editando(TDataSet *d) { return d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert; }
    // The search's first column of every row offered, then the row of that value chosen (none: Esc).
    QStringList escolhe(const std::function<void()> &clique, const QVariant &escolha)
    {
        QStringList oferecidas;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                oferecidas << q->Fields(0)->AsString();
            return !escolha.isNull() && q->Locate(q->Fields(0)->FieldName(), escolha) ? mrOk : mrCancel;
        });
        clique();
        EXPECT_EQ(modal->pending(), 0);
        return oferecidas;
    }
    QStringList ordensGado(int nota)
    {
        QStringList r;
        auto q = NovaConsulta(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM NOVRA_MAT.NOTA_ENTRADA_ORD_COMP_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = :S "
                                             "ORDER BY ID_NOTA_ENTRADA_ORD_COMP_GADO"));
        q->ParamByName(QStringLiteral("S"))->SetValue(nota);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    }
    QVariant notaDoAbastecimento(int codigo)
    {
        auto q = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE CODIGO_ORDEM_ABASTECIMENTO = :C"));
        q->ParamByName(QStringLiteral("C"))->SetValue(codigo);
        q->Open();
        return q->Fields(0)->IsNull() ? QVariant() : QVariant(q->Fields(0)->AsInteger());
    }
    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

TEST_F(OrdemAnimais, CattleOrdersWithAValueAreOfferedNewestFirstOnceAnInvoiceAndTheFirstSavesARequiringNote)
{
    abre(920);
    ASSERT_TRUE(detalhe->GrOrdemCompraAnimais->isVisibleTo(detalhe));
    // Category 8 requires an order and the note has none: its save does not refuse the first.
    EXPECT_EQ(escolhe([&] { detalhe->btnAdicionaOcClick(detalhe->btnAdicionaOc); }, 501), (QStringList{QStringLiteral("504"), QStringLiteral("501")}));
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    EXPECT_TRUE(detalhe->valida_ordem_compra_animais);
    EXPECT_EQ(ordensGado(920), QStringList{QStringLiteral("501")});
    // The list read again with the order's breeder, property and value.
    TQuery *l = detalhe->qryOrdCompAnimais;
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->FieldByName(QStringLiteral("PECUARISTA"))->AsString(), QStringLiteral("Fornecedor Sul"));
    EXPECT_EQ(l->FieldByName(QStringLiteral("PROPRIEDADE"))->AsString(), QStringLiteral("Fazenda Boa Vista"));
    EXPECT_DOUBLE_EQ(l->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 1000.0);
    // Not twice on the same note; Esc links nothing.
    EXPECT_EQ(escolhe([&] { detalhe->btnAdicionaOcClick(detalhe->btnAdicionaOc); }, QVariant()), QStringList{QStringLiteral("504")});
    EXPECT_EQ(ordensGado(920), QStringList{QStringLiteral("501")});
    // Another note may take it.
    abre(921);
    EXPECT_EQ(escolhe([&] { detalhe->btnAdicionaOcClick(detalhe->btnAdicionaOc); }, 501), (QStringList{QStringLiteral("504"), QStringLiteral("501")}));
    EXPECT_EQ(ordensGado(921), QStringList{QStringLiteral("501")});
    // Removed after the question.
    dialogs->expect(IDYES);
    detalhe->btnExcluiOcClick(detalhe->btnExcluiOc);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_TRUE(ordensGado(921).isEmpty());
    EXPECT_EQ(ordensGado(920), QStringList{QStringLiteral("501")});
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemAnimais, OnlyFreeSupplyOrdersOfTheSupplierAreOfferedAndTheTieIsTheCallersUnitOfWork)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 9 WHERE SEQUENCIAL_NOTA_ENTRADA = 920"));
    abre(920);
    ASSERT_TRUE(detalhe->GrOrdemAbastecimento->isVisibleTo(detalhe));
    // Not 102 (another supplier), 103 and 104 (cancelled), 105 (tied to 930).
    TDatabase *db = detalhe->Q_OrdemAbastecimento->database();
    db->StartTransaction();
    EXPECT_EQ(escolhe([&] { detalhe->btnAdicionaOrdemAbastecimentoClick(detalhe->btnAdicionaOrdemAbastecimento); }, 101),
              QStringList{QStringLiteral("101")});
    // Written in the caller's transaction, not on its own: undone with it.
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(notaDoAbastecimento(101), QVariant(920));
    db->Rollback();
    EXPECT_EQ(notaDoAbastecimento(101), QVariant());
    // Without a transaction of the caller's it is written for good, the list with its trip's day.
    abre(920);
    escolhe([&] { detalhe->btnAdicionaOrdemAbastecimentoClick(detalhe->btnAdicionaOrdemAbastecimento); }, 101);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(notaDoAbastecimento(101), QVariant(920));
    TQuery *l = detalhe->Q_OrdemAbastecimento;
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date(), QDate(2026, 12, 3));
    EXPECT_EQ(l->FieldByName(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"))->DisplayText(), QStringLiteral("00101"));
    // Removed after the question, only that row.
    dialogs->expect(IDYES);
    detalhe->MenuItem15Click(detalhe->MenuItem15);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"));
    EXPECT_EQ(notaDoAbastecimento(101), QVariant());
    EXPECT_EQ(notaDoAbastecimento(105), QVariant(930));
    EXPECT_EQ(l->RecordCount(), 0);
    ws->Q_Nota_Entrada->Cancel();
}

TEST_F(OrdemAnimais, RemovingASupplyOrderNeedsACurrentRowAndANoteOpenToChange)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 9 WHERE SEQUENCIAL_NOTA_ENTRADA IN (920, 930)"));
    // An empty list: no question, nothing unlinked.
    abre(920);
    detalhe->MenuItem15Click(detalhe->MenuItem15);
    EXPECT_TRUE(dialogs->shown.empty());
    // Note 930, closed, holds 105: its group is locked and the menu removes nothing.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', SEQUENCIAL_CATEGORIA_ENTRADA = 9, SERIE = '1', ESPECIE = 'NFE', ORIGEM = 'M', "
                        "DATA_ENTRADA = TRUNC(SYSDATE), ID_MODELO_DOCUMENTO_EFD = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 930"));
    abre(930);
    ASSERT_EQ(detalhe->Q_OrdemAbastecimento->RecordCount(), 1);
    EXPECT_FALSE(detalhe->btnExcluiOrdemAbastecimento->isEnabled());
    detalhe->MenuItem15Click(detalhe->MenuItem15);
    detalhe->btnExcluiOrdemAbastecimentoClick(detalhe->btnExcluiOrdemAbastecimento);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(notaDoAbastecimento(105), QVariant(930));
    ws->Q_Nota_Entrada->Cancel();
}

}  // namespace
