// The "Histórico do Bem" tab of the incoming detail: a note per asset the invoice's item
// distribution names, chosen by its search or typed in "Detalhes Histórico do Equipamento" (an
// asset the distribution does not name refused at the exit and at the post), the grid's start of
// each note before and after the list is read again, a modify that reloads the list even when
// left, and the delete's question. The same cases run on both servers.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

namespace {

const QString kInvalidoNaSaida = QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !");
const QString kInvalidoNaGravacao = QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !");

class NotaEntradaHistoricoEquip : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, INFORMAR_EQUIPAMENTO_ITEM) "
                 "VALUES (40, 'Manutenção de equipamentos', 1, 1)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (940, 1, 10, 40, 9400, '1', 'NFE', 'M', 'A', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('02/12/2026', 'DD/MM/YYYY'), 500, 500, 2)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO) VALUES (941, 1, 10, 40, 9410, '1', 'NFE', 'M', 'A')",
                 // Assets 1 and 2 are named by invoice 940's distribution; 3 only by invoice 941's.
                 "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (1, 501, 'CALDEIRA A VAPOR')",
                 "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (2, 502, 'COMPRESSOR DE AMONIA')",
                 "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (3, 503, 'EMPILHADEIRA')",
                 "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR, ID_BEM) VALUES (1, 940, 77, 1, 300, 1)",
                 "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR, ID_BEM) VALUES (2, 940, 78, 1, 150, 2)",
                 "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR, ID_BEM) VALUES (3, 940, 79, 1, 50, NULL)",
                 "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR, ID_BEM) VALUES (4, 941, 77, 1, 80, 3)",
             })
            host(QString::fromUtf8(sql));
    }
    TQuery *historico() { return detalhe->Q_HistoricoEquip; }
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo *editor() { return F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo; }
    TField *h(const char *c) { return historico()->FieldByName(QString::fromLatin1(c)); }

    // Invoice 940 in the detail, in edit, on the "Histórico do Bem" tab.
    void abre()
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 940));
        nota()->Edit();
        detalhe->FormShow();
        ASSERT_TRUE(detalhe->TabSheetEquipamento->TabVisible());
        entraNaAba();
        dialogs->shown.clear();
    }
    void entraNaAba()
    {
        detalhe->PageControl1->SetActivePage(detalhe->TabSheetItens);
        detalhe->PageControl1->SetActivePage(detalhe->TabSheetEquipamento);
    }
    void linha(int id, int bem, const QString &observacoes)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.HISTORICO_NOTA_EQUIPAMENTO (ID_HISTORICO_NOTA_EQUIPAMENTO, ID_BEM, SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES) "
                            "VALUES (:I, :B, 940, :O)"),
             {{"I", id}, {"B", bem}, {"O", observacoes}});
    }
    int linhas() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.HISTORICO_NOTA_EQUIPAMENTO")).toInt(); }
    // The asset code typed and its field left, as a person leaves it: the boxes shown meanwhile
    // (and "Abort" when the exit stopped).
    QStringList digita(const QVariant &codigo)
    {
        const size_t antes = dialogs->shown.size();
        editor()->MainTable->FieldByName(QStringLiteral("CODIGO_BEM"))->SetValue(codigo);
        const QString r = tenta([&] { editor()->DBEdit4Exit(editor()->DBEdit4); });
        QStringList t;
        for (size_t i = antes; i < dialogs->shown.size(); ++i)
            t << dialogs->shown[i].text;
        if (!r.isEmpty())
            t << r;
        return t;
    }
    // "Adiciona" with `passos` run in the editor; it is then left with Esc answered "Não".
    void adiciona(const std::function<void()> &passos)
    {
        modal->expect([&](TForm *f) {
            EXPECT_EQ(f, editor());
            EXPECT_EQ(editor()->windowTitle(), QStringLiteral("Detalhes Histórico do Equipamento"));
            EXPECT_EQ(historico()->State(), TDataSetState::dsInsert);
            passos();
            if (nota_entrada::editando(historico()))
                historico()->CancelUpdates();
            return mrCancel;
        });
        detalhe->b_AdicionaHistoricoClick(detalhe->b_AdicionaHistorico);
        EXPECT_EQ(modal->pending(), 0);
    }

    ScopedModal modal;
};

TEST_F(NotaEntradaHistoricoEquip, TheSearchOffersOnlyTheAssetsTheDistributionNamesAndTheChoiceFillsTheRow)
{
    abre();
    adiciona([&] {
        EXPECT_EQ(h("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 940);
        EXPECT_FALSE(h("ID_HISTORICO_NOTA_EQUIPAMENTO")->IsNull());
        QStringList oferecidos;
        modal->expect([&](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(f);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            for (p->Query->First(); !p->Query->Eof(); p->Query->Next())
                oferecidos << p->Query->Fields(0)->AsString() + QLatin1Char(' ') + p->Query->Fields(1)->AsString();
            EXPECT_TRUE(p->Query->Locate(QStringLiteral("Código"), 502));
            return mrOk;
        });
        // F3 in the asset field runs the search.
        int f3 = VK_F3;
        editor()->DBEdit4KeyDown(f3);
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("501 CALDEIRA A VAPOR"), QStringLiteral("502 COMPRESSOR DE AMONIA")}));
        EXPECT_EQ(h("CODIGO_BEM")->AsInteger(), 502);
        EXPECT_EQ(h("ID_BEM")->AsInteger(), 2);
        EXPECT_EQ(h("DESCRICAO")->AsString(), QStringLiteral("COMPRESSOR DE AMONIA"));
        h("OBSERVACOES")->SetAsString(QStringLiteral("Troca do selo mecânico"));
        editor()->B_Grava->Click();
    });
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ID_BEM || '/' || SEQUENCIAL_NOTA_ENTRADA || '/' || OBSERVACOES FROM NOVRA_MAT.HISTORICO_NOTA_EQUIPAMENTO")).toString(),
              QStringLiteral("2/940/Troca do selo mecânico"));
}

TEST_F(NotaEntradaHistoricoEquip, AnAssetTheDistributionDoesNotNameIsRefusedTypedAndAtThePost)
{
    abre();
    adiciona([&] {
        struct Caso {
            QVariant codigo;
            QStringList boxes;
        };
        // 503 belongs to another invoice's distribution, 999 to none.
        for (const Caso &c : {Caso{503, {kInvalidoNaSaida, QStringLiteral("Abort")}}, Caso{999, {kInvalidoNaSaida, QStringLiteral("Abort")}},
                              Caso{501, {}}}) {
            SCOPED_TRACE(c.codigo.toInt());
            EXPECT_EQ(digita(c.codigo), c.boxes);
        }
        EXPECT_EQ(h("ID_BEM")->AsInteger(), 1);
        EXPECT_EQ(h("DESCRICAO")->AsString(), QStringLiteral("CALDEIRA A VAPOR"));
        // A row that reaches its post with an asset the distribution does not name is refused
        // there, the row kept.
        h("CODIGO_BEM")->SetAsInteger(503);
        h("ID_BEM")->SetAsInteger(3);
        EXPECT_EQ(tenta([&] { historico()->Post(); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), kInvalidoNaGravacao);
        EXPECT_EQ(historico()->State(), TDataSetState::dsInsert);
        // No asset typed: the save asks for one the same way.
        h("CODIGO_BEM")->Clear();
        dialogs->shown.clear();
        EXPECT_EQ(tenta([&] { editor()->B_Grava->Click(); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), kInvalidoNaGravacao);
    });
    EXPECT_EQ(linhas(), 0);
}

TEST_F(NotaEntradaHistoricoEquip, TheGridShowsFortyCharactersAfterTheSaveAndFiftyAfterTheReload)
{
    abre();
    const QString base = QStringLiteral("Revisão geral da caldeira: troca de juntas, válvulas e manômetros do circuito");
    for (const int tamanho : {30, 40, 45, 50, 60}) {
        SCOPED_TRACE(tamanho);
        const QString texto = base.left(tamanho);
        ASSERT_EQ(texto.size(), tamanho);
        modal->expect([&](TForm *) {
            digita(501);
            h("OBSERVACOES")->SetAsString(texto);
            editor()->B_Grava->Click();
            return mrOk;
        });
        detalhe->b_AdicionaHistoricoClick(detalhe->b_AdicionaHistorico);
        ASSERT_TRUE(historico()->Locate(QStringLiteral("OBSERVACOES"), texto));
        EXPECT_EQ(h("OBSERVACAO")->AsString(), texto.left(40));
        entraNaAba();
        ASSERT_TRUE(historico()->Locate(QStringLiteral("OBSERVACOES"), texto));
        EXPECT_EQ(h("OBSERVACAO")->AsString(), texto.left(50).leftJustified(50, QLatin1Char(' ')));
        EXPECT_EQ(h("CODIGO_BEM")->AsInteger(), 501);
        EXPECT_EQ(h("DESCRICAO")->AsString(), QStringLiteral("CALDEIRA A VAPOR"));
    }
    EXPECT_EQ(linhas(), 5);
    // The editor keeps 512 characters of a longer note.
    adiciona([&] {
        editor()->DBMemo1->setPlainText(QString(600, QLatin1Char('x')));
        EXPECT_EQ(editor()->DBMemo1->toPlainText().size(), 512);
    });
}

TEST_F(NotaEntradaHistoricoEquip, AModifyReloadsTheListEvenWhenLeftAndDeleteAsks)
{
    linha(1, 1, QStringLiteral("Inspeção anual"));
    abre();
    ASSERT_EQ(historico()->RecordCount(), 1);
    EXPECT_EQ(h("CODIGO_BEM")->AsInteger(), 501);
    // Left with Esc after another workstation changed the row: the list shows what is stored.
    modal->expect([&](TForm *) {
        EXPECT_EQ(historico()->State(), TDataSetState::dsEdit);
        host(QStringLiteral("UPDATE NOVRA_MAT.HISTORICO_NOTA_EQUIPAMENTO SET OBSERVACOES = 'Inspeção anual concluída' WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = 1"));
        return mrCancel;
    });
    detalhe->view_HistoricoEquip->OnDblClick(detalhe->view_HistoricoEquip);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(historico()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(h("OBSERVACOES")->AsString(), QStringLiteral("Inspeção anual concluída"));
    // A change of asset and note saved through the menu's "Modifica".
    modal->expect([&](TForm *) {
        EXPECT_TRUE(digita(502).isEmpty());
        h("OBSERVACOES")->SetAsString(QStringLiteral("Compressor revisado"));
        editor()->B_Grava->Click();
        return mrOk;
    });
    detalhe->MenuItem7->OnClick(detalhe->MenuItem7);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ID_BEM || '/' || OBSERVACOES FROM NOVRA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE ID_HISTORICO_NOTA_EQUIPAMENTO = 1")).toString(),
              QStringLiteral("2/Compressor revisado"));
    EXPECT_EQ(h("DESCRICAO")->AsString(), QStringLiteral("COMPRESSOR DE AMONIA"));
    dialogs->expect(IDNO);
    detalhe->b_ExcluiHistoricoClick(detalhe->b_ExcluiHistorico);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(linhas(), 1);
    dialogs->expect(IDYES);
    detalhe->MenuItem8->OnClick(detalhe->MenuItem8);
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(historico()->RecordCount(), 0);
}

}  // namespace
