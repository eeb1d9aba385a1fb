// The item editor of an incoming invoice, opened from the detail's items tab: the opening's locks
// and layout by situation, country, category and rights, the save and the close's checks in
// order, the lower page storing a new item, and the item's values and unit cost over the note's
// chain of complements. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "RevisaoTela.h"
#include "ScriptedModal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Satelites.h"
#include "sys/Application.h"
#include "vcl/WindowFrame.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>

#include <functional>

namespace {

// The editor with the other areas' routines recorded where the frame calls them.
class EditorGravado : public TF_Nota_Entrada_Detalhe_Item_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo;
    struct Verificacao {
        QString icms, ipi, pis;
        std::vector<bool> flags;
    };
    void verifica_situacao(const QString &icms, const QString &ipi, const QString &pis, bool a, bool b, bool c, bool d, bool e, bool f, bool g, bool h,
                           bool i, bool j) override
    {
        verificacoes.push_back({icms, ipi, pis, {a, b, c, d, e, f, g, h, i, j}});
    }
    void chkLiberadoICMSClick(QObject *sender) override { liberadas << sender->objectName(); }
    bool validaSomaParcelaCIAPBem() override { return ciapConfere; }
    void atribuiBem(const QVariant &bem, const QVariant &objeto) override
    {
        if (++atribuicoes == falhaNaAtribuicao)
            throw EDatabaseError(QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified"), 54);
        TF_Nota_Entrada_Detalhe_Item_Novo::atribuiBem(bem, objeto);
    }
    void AtivaAbaLoteValidade() override { ++ativacoesLote; }
    std::vector<Verificacao> verificacoes;
    QStringList liberadas;
    bool ciapConfere = true;
    int atribuicoes = 0;
    int falhaNaAtribuicao = 0;
    int ativacoesLote = 0;
};

class EditorItem : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (901, 9001, 'Sal grosso', 'KG', 'E')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (903, 9003, 'Frete interno', 'UN', 'S')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9003, 1)",
                 // An entry CFOP within the state, as the item's note (supplier and company in SP) needs.
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens para revenda')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 0, ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
             })
            host(QString::fromUtf8(sql));
        item(7001);
        // The detail and its editor, the editor made as the detail makes it.
        editor = CreateForm<EditorGravado>();
        delete F_Nota_Entrada_Detalhe_Item_Novo;
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        editor->LigaItem(detalhe->DS_Item_Entrada);
        detalhe->Estoque = 1;
        detalhe->b_add_item->setEnabled(true);
        detalhe->b_modifica_item->setEnabled(true);
        // The errors that reach the module's error handler, as the error form would show them.
        Application()->OnException = [this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                erros << QString::fromUtf8(x.what());
            }
        };
        abre();
    }
    void TearDown() override
    {
        Application()->OnException = nullptr;
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    void abre(int chave = 700)
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(chave);
        itens()->Open();
    }
    // A stored item: 10 kg at 10.00 of a note, taxed ICMS (stated as charged), CFOP 1102.
    void item(int chave, int nota = 700, int material = 9001)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_TIPO_CREDITO, "
                            "CODIGO_BASE_CREDITO, ICMS, VALOR_ICMS_NFE, VALOR_ICMS_DESTACADO_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, "
                            "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO) "
                            "VALUES (:K, :N, :M, 1, 1102, '000', '03', '70', 101, 1, 12, 12, 12, 100, 100, 100, 10, 10, 10, 'KG', 0, 0, 'C')"),
             {{"K", chave}, {"N", nota}, {"M", material}});
    }
    // "Modifica" on the item of that key, the test acting on the shown editor.
    void modifica(int chave, const ScriptedModal::Handler &acao)
    {
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), chave));
        modal->expect(acao);
        detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    }
    void adiciona(const ScriptedModal::Handler &acao)
    {
        modal->expect(acao);
        detalhe->b_add_itemClick(detalhe->b_add_item);
    }
    // The item rows as stored, to compare before and after a refused action.
    QString linhas()
    {
        QStringList l;
        auto q = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_ITEM_ENTRADA, VALOR_UNITARIO_ITEM, QUANTIDADE_CONVERSAO, VALOR_MERCADORIA, VALOR_FRETE "
                                             "FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY SEQUENCIAL_ITEM_ENTRADA"));
        q->Open();
        for (; !q->Eof(); q->Next())
            l << QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString(), q->Fields(3)->AsString(), q->Fields(4)->AsString());
        return l.join(QLatin1Char(';'));
    }
    // A configuration column, the row made when the installation has none.
    void configura(const char *coluna, const QVariant &valor)
    {
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (0)"));
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET %1 = :V").arg(QString::fromLatin1(coluna)), {{"V", valor}});
    }
    static bool editavel(TDBEdit *e) { return e->isEnabled() && !e->isReadOnly(); }

    ScopedModal modal;
    EditorGravado *editor = nullptr;
    QStringList erros;
};

TEST_F(EditorItem, TheSituationLocksOrKeepsTheLockOfThePreviousOpening)
{
    // Open: everything typed, the three buttons on.
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editavel(editor->DBEdit46));
        EXPECT_TRUE(editavel(editor->DBEdit13));
        EXPECT_TRUE(editor->B_Novo->isEnabled());
        EXPECT_TRUE(editor->B_Grava->isEnabled());
        return mrCancel;
    });
    // Closed and awaiting analysis: a view; "Sair" drops a change and asks nothing.
    for (const char *s : {"F", "O"}) {
        SCOPED_TRACE(s);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 700").arg(QString::fromLatin1(s)));
        abre();
        modifica(7001, [&](TForm *) {
            EXPECT_FALSE(editavel(editor->DBEdit46));
            EXPECT_FALSE(editavel(editor->DBEdit13));
            EXPECT_FALSE(editor->B_Novo->isEnabled());
            EXPECT_FALSE(editor->B_Grava->isEnabled());
            EXPECT_FALSE(editor->Grava1->isEnabled());
            EXPECT_FALSE(editor->MenuItem1->isEnabled());
            i("VALOR_FRETE")->SetValue(3);
            editor->B_SairClick(editor->B_Sair);
            return mrNone;
        });
        EXPECT_TRUE(dialogs->shown.empty());
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT NVL(VALOR_FRETE, 0) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble(), 0.0);
    }
    // Cancelled and denied neither lock nor unlock: the freight stays as the view left it, while
    // the buttons come back.
    for (const char *s : {"C", "R"}) {
        SCOPED_TRACE(s);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 700").arg(QString::fromLatin1(s)));
        abre();
        modifica(7001, [&](TForm *) {
            EXPECT_FALSE(editavel(editor->DBEdit46));
            EXPECT_TRUE(editor->B_Novo->isEnabled());
            EXPECT_TRUE(editor->B_Grava->isEnabled());
            return mrCancel;
        });
    }
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    abre();
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editavel(editor->DBEdit46));
        return mrCancel;
    });
    // Imported from the supplier's XML and open: of the code and value fields, only the unit,
    // the boxes and the IPI amount are typed.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    abre();
    modifica(7001, [&](TForm *) {
        for (TDBEdit *e : {editor->DBEdit1, editor->DBEdit11, editor->DBEdit13, editor->DBEdit3, editor->DBEdit12, editor->DBEdit17, editor->DBEdit14,
                           editor->DBEdit46, editor->edtNotaRemessa})
            EXPECT_FALSE(editavel(e)) << e->objectName().toStdString();
        EXPECT_TRUE(editavel(editor->DBEdit15));
        EXPECT_TRUE(editavel(editor->DBEdit19));
        EXPECT_TRUE(editor->DBLookupComboBox1->isEnabled());
        EXPECT_FALSE(editor->b_almoxarifado->isEnabled());
        return mrCancel;
    });
}

TEST_F(EditorItem, TheUserWithoutTheUpdateRightGetsAView)
{
    host(QStringLiteral("INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) SELECT USER, '*', 0, 1, 0 FROM DUAL"));
    modifica(7001, [&](TForm *) {
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        EXPECT_FALSE(editor->B_Novo->isEnabled());
        EXPECT_TRUE(editor->B_Sair->isEnabled());
        i("VALOR_FRETE")->SetValue(3);
        editor->B_SairClick(editor->B_Sair);
        return mrNone;
    });
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NVL(VALOR_FRETE, 0) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble(), 0.0);
}

// "Detalhes Item Entrada" as the detail opens it, every page brought forward in turn: no Alt letter
// taken twice, no "&" shown, no English, the window inside 1366x768 with its title bar, no text cut.
TEST_F(EditorItem, EveryPageKeepsItsAltLettersItsPortugueseAndFitsTheScreen)
{
    QStringList achados;
    bool visto = false;
    modifica(7001, [&](TForm *) {
        visto = editor->isVisible();
        achados = RevisaTela(editor);
        // The tax pages' own rules write values as their first fields take the keyboard, so the
        // close may ask: declined, the item stays as stored.
        dialogs->expect(IDNO);
        return mrCancel;
    });
    EXPECT_TRUE(visto);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditorItem, CountryCategoryAndSwitchesLayThePagesOut)
{
    // A Brazilian company: the five tax pages and the credit boxes, "ICMS" active, the cost in a
    // group 89 high; no lower page: 515 high with its title bar and borders.
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editor->TabSheet10->TabVisible());
        EXPECT_FALSE(editor->TabIVA->TabVisible());
        EXPECT_EQ(editor->PageControl4->ActivePage(), editor->TabSheet10);
        EXPECT_FALSE(editor->cbIcms->isHidden());
        EXPECT_EQ(editor->GroupBox2->height(), 89);
        EXPECT_FALSE(editor->GroupBox1->isHidden());
        EXPECT_EQ(FrameRect(editor).height(), 515);
        return mrCancel;
    });
    // Country 5860: "IVA" active, "ICMS" to "ISS" and the credit boxes hidden, a group 45 high.
    configura("CODIGO_PAIS_EMPRESA", 5860);
    modifica(7001, [&](TForm *) {
        for (TTabSheet *t : {editor->TabSheet10, editor->TSICMSST, editor->TabSheet12, editor->TabSheet13, editor->TabSheet14})
            EXPECT_FALSE(t->TabVisible()) << t->Caption().toStdString();
        EXPECT_TRUE(editor->TabIVA->TabVisible());
        EXPECT_EQ(editor->PageControl4->ActivePage(), editor->TabIVA);
        for (QWidget *c : {editor->cbIcms, editor->cbIpi, editor->cbPis, editor->cbCofins, editor->cbIcmsSt, editor->cbxDifAliquota})
            EXPECT_TRUE(c->isHidden());
        EXPECT_EQ(editor->GroupBox2->height(), 45);
        EXPECT_FALSE(editor->GroupBox1->isHidden());  // 5860 keeps its taxes whatever the country of the note
        return mrCancel;
    });
    // A Brazilian company on a note of another country hides the taxes.
    configura("CODIGO_PAIS_EMPRESA", 1058);
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET ID_PAIS = 2 WHERE CODIGO_EMPRESA = 1"));
    abre();
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editor->GroupBox1->isHidden());
        return mrCancel;
    });
    // An import category shows "Importação", 742 high with its title bar and borders, on the
    // screen, every control of the editor and its lower pages laid out in that height without
    // scrolling; the boxes of a category that counts them.
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET ID_PAIS = 1 WHERE CODIGO_EMPRESA = 1"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1, UTILIZA_QUANTIDADE_CAIXA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    abre();
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editor->TS_Importacao->TabVisible());
        EXPECT_EQ(FrameRect(editor).height(), 742);
        EXPECT_TRUE(editor->screen()->availableGeometry().contains(FrameRect(editor)));
        EXPECT_LE(editor->layout()->totalMinimumSize().height(), editor->height());
        EXPECT_FALSE(editor->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly));
        EXPECT_FALSE(editor->DBEdit19->isHidden());
        EXPECT_FALSE(editor->lblQuantidadeCaixa->isHidden());
        return mrCancel;
    });
}

TEST_F(EditorItem, ANoteMovingNoStockOpensWithoutQuantitiesOrPrice)
{
    detalhe->Estoque = 0;
    modifica(7001, [&](TForm *) {
        for (TDBEdit *e : {editor->DBEdit19, editor->DBEdit13, editor->DBEdit3, editor->DBEdit12, editor->DBEdit17})
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        for (const char *c : {"QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            EXPECT_EQ(i(c)->AsFloat(), 0.0) << c;
        itens()->Cancel();
        return mrCancel;
    });
    // Moving stock: the same edits are typed.
    detalhe->Estoque = 1;
    modifica(7001, [&](TForm *) {
        for (TDBEdit *e : {editor->DBEdit13, editor->DBEdit3})
            EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(i("QUANTIDADE_CONVERSAO")->AsFloat(), 10.0);
        return mrCancel;
    });
}

TEST_F(EditorItem, TheStockQuantityIsTypedOnlyWithTheAuxiliarySwitchAndNoOrderItemShippedL)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET QUANTIDADE_CAIXA = 4 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    abre();
    // Off: a navy caption computed from the purchase quantity; the boxes stay.
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editor->DBTxtQdtEstoque->ReadOnly());
        EXPECT_FALSE(editor->DBTxtQdtEstoque->hasFrame());
        EXPECT_FALSE(TabStop(editor->DBTxtQdtEstoque));
        EXPECT_TRUE(editor->DBTxtQdtEstoque->styleSheet().contains(QStringLiteral("#000080")));
        EXPECT_TRUE(editor->vCalculaQtdeEstoque);
        EXPECT_FALSE(editor->DBEdit19->isHidden());
        EXPECT_EQ(i("QUANTIDADE_CAIXA")->AsFloat(), 4.0);
        return mrCancel;
    });
    // On, and the note's bulletins hold no order item shipped "L": typed, the boxes gone and cleared.
    detalhe->vInformarQtdeAuxMovEstoque = 1;
    modifica(7001, [&](TForm *) {
        EXPECT_FALSE(editor->DBTxtQdtEstoque->ReadOnly());
        EXPECT_TRUE(editor->DBTxtQdtEstoque->hasFrame());
        EXPECT_TRUE(TabStop(editor->DBTxtQdtEstoque));
        EXPECT_EQ(editor->DBTxtQdtEstoque->height(), 21);
        EXPECT_FALSE(editor->vCalculaQtdeEstoque);
        EXPECT_TRUE(editor->DBEdit19->isHidden());
        EXPECT_TRUE(editor->lblQuantidadeCaixa->isHidden());
        EXPECT_TRUE(i("QUANTIDADE_CAIXA")->IsNull());
        itens()->Cancel();
        return mrCancel;
    });
    // On, but a bulletin of the note holds an order item shipped "L": the caption again.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (4101, 4001, 51, 'L')"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, SEQUENCIAL_NOTA_ENTRADA) "
                        "VALUES (61, 4001, 'P', 700)"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, "
                        "SEQUENCIAL_ITEM_PEDIDO) VALUES (611, 61, 4001, 4101)"));
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editor->DBTxtQdtEstoque->ReadOnly());
        EXPECT_TRUE(editor->vCalculaQtdeEstoque);
        EXPECT_FALSE(editor->DBEdit19->isHidden());
        EXPECT_EQ(i("QUANTIDADE_CAIXA")->AsFloat(), 4.0);
        return mrCancel;
    });
}

TEST_F(EditorItem, TheFormKeepsToTheScreen)
{
    modifica(7001, [&](TForm *) {
        const QRect area = editor->screen()->availableGeometry();
        // Dragged partly off to the right and below: back inside, the bottom on the screen's edge.
        editor->move(area.right() - 100, area.bottom() - 100);
        const QRect g = editor->frameGeometry();
        EXPECT_LE(g.right(), area.right());
        EXPECT_LE(g.bottom(), area.bottom());
        EXPECT_GE(g.left(), area.left());
        // Off to the left and above: at the corner.
        editor->move(area.left() - 50, area.top() - 50);
        EXPECT_EQ(editor->frameGeometry().topLeft(), area.topLeft());
        // The fit keeps 30 pixels free below.
        editor->move(area.left(), area.bottom() - 10);
        editor->AjustaForm();
        EXPECT_LE(editor->frameGeometry().bottom(), area.bottom() - 30);
        return mrCancel;
    });
}

TEST_F(EditorItem, SavingChecksTheWithholdingTypesAndARefusedSaveChangesNoRow)
{
    const QString antes = linhas();
    modifica(7001, [&](TForm *) {
        // Withholding without its tax or service type: the warning, nothing saved, still open.
        editor->chkPossuiContribuicao->SetChecked(true);
        i("VALOR_FRETE")->SetValue(7);
        // The save reads the note's distribution totals again before its checks: 100.00 of the
        // note, none distributed.
        detalhe->Q_Total_Custo->Close();
        for (const QVariant &tipo : {QVariant(), QVariant(0)}) {
            i("CODIGO_TIPO_IMPOSTO")->SetValue(tipo);
            i("CODIGO_TIPO_SERVICO")->SetValue(5);
            EXPECT_EQ(tenta([&] { editor->B_GravaClick(editor->B_Grava); }), QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de Entrada!"));
            EXPECT_TRUE(editor->isVisible());
        }
        EXPECT_TRUE(detalhe->Q_Total_Custo->Active());
        if (detalhe->Q_Total_Custo->Active())
            EXPECT_DOUBLE_EQ(detalhe->Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat(), 100.0);
        i("CODIGO_TIPO_IMPOSTO")->SetValue(1);
        i("CODIGO_TIPO_SERVICO")->SetValue(0);
        EXPECT_EQ(tenta([&] { editor->B_GravaClick(editor->B_Grava); }), QStringLiteral("Abort"));
        EXPECT_EQ(linhas(), antes);
        editor->chkPossuiContribuicao->SetChecked(false);
        // Refused by the item's checks (an inactive warehouse): no row changes, still in edit
        // with the typed values.
        host(QStringLiteral("UPDATE NOVRA_MAT.ESTOQUE SET ATIVO = 0 WHERE CODIGO_MATERIAL = 9001"));
        EXPECT_EQ(tenta([&] { editor->B_GravaClick(editor->B_Grava); }), QStringLiteral("Abort"));
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(itens()->State(), TDataSetState::dsEdit);
        EXPECT_EQ(i("VALOR_FRETE")->AsFloat(), 7.0);
        host(QStringLiteral("UPDATE NOVRA_MAT.ESTOQUE SET ATIVO = 1 WHERE CODIGO_MATERIAL = 9001"));
        itens()->Cancel();
        return mrCancel;
    });
    // A new item failing where it is applied (its key already stored): nothing stored, the
    // new item still being typed with its values.
    adiciona([&](TForm *) {
        for (const std::pair<const char *, QVariant> &v :
             std::vector<std::pair<const char *, QVariant>>{{"CODIGO_MATERIAL", 9001}, {"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_NATUREZA_OPERACAO", 1102},
                                                            {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"SITUACAO_TRIBUTARIA_IPI", "03"}, {"CODIGO_TIPO_CREDITO", 101},
                                                            {"CODIGO_BASE_CREDITO", 1}, {"ICMS", 12}, {"VALOR_ICMS_NFE", 6}, {"QUANTIDADE_UND", 5},
                                                            {"QUANTIDADE_CONVERSAO", 5}, {"VALOR_UNITARIO_ITEM", 10}, {"VALOR_MERCADORIA", 50},
                                                            {"UNIDADE_ENTRADA", "KG"}, {"SEQUENCIAL_ITEM_ENTRADA", 7001}})
            i(v.first)->SetValue(v.second);
        EXPECT_NE(tenta([&] { editor->B_GravaClick(editor->B_Grava); }), QString());
        EXPECT_EQ(linhas(), antes);
        EXPECT_TRUE(itens()->State() == TDataSetState::dsInsert || itens()->State() == TDataSetState::dsEdit);
        EXPECT_EQ(i("VALOR_MERCADORIA")->AsFloat(), 50.0);
        EXPECT_TRUE(editor->isVisible());
        itens()->CancelUpdates();
        itens()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(linhas(), antes);
}

TEST_F(EditorItem, TheCloseStopsInOrder)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 9001"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (1, 7001, 6)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (2, 7001, 0)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A', "
                        "OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    // The locations' cost objects exist: a location of an unknown one is not the item's.
    for (int o : {501, 502})
        host(QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (:O, 'Objeto', 1)"), {{"O", o}});
    host(QStringLiteral("INSERT INTO NOVRA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (1, 7001, 501, 2)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (2, 7001, 502, 1)"));
    // A distribution of the item's 100 plus the freight of 4 typed below, whose service-order
    // quantity of 2 does not match the purchase of 5 the category demands.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                        "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR, QUANTIDADE_OS_MANUTENCAO) VALUES (1, 7001, 700, 9001, 1, 1, 104, 2)"));
    for (int b = 1; b <= 4; ++b)
        host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (:B, :B, 7001)"), {{"B", b}});
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = 5 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    abre();
    // Each asset's cost object in the assets' order ("-" for none).
    auto objetos = [&] {
        QStringList l;
        auto q = NovaConsulta(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM NOVRA_FIS.BEM ORDER BY ID_BEM"));
        for (q->Open(); !q->Eof(); q->Next())
            l << (q->Fields(0)->IsNull() ? QStringLiteral("-") : q->Fields(0)->AsString());
        return l.join(QLatin1Char(','));
    };
    modal->expect([&](TForm *) {
        // 1. The CIAP instalments disagree: stays open, nothing asked.
        editor->ciapConfere = false;
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_TRUE(dialogs->shown.empty());
        editor->ciapConfere = true;
        // 2. Locations for 3 of a purchase of 5: the question, Não stays.
        dialogs->expect(IDNO);
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a quantidade Compra do Item da "
                                 "Nota! Deseja continuar?"));
        EXPECT_EQ(objetos(), QStringLiteral("-,-,-,-"));
        // A failure at the second asset hands out none (the error shown, the editor open).
        editor->falhaNaAtribuicao = 2;
        dialogs->expect(IDYES);
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_EQ(objetos(), QStringLiteral("-,-,-,-"));
        EXPECT_EQ(erros, QStringList{QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified")});
        editor->falhaNaAtribuicao = 0;
        // 3. Sim hands the assets out in order (two to 501, one to 502); the batches hold 6 of 10.
        dialogs->expect(IDYES);
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_EQ(objetos(), QStringLiteral("501,501,502,-"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
        EXPECT_EQ(itens()->State(), TDataSetState::dsEdit);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE")).toInt(), 2);
        // Batches agreeing: the empty one goes; a change asks to save, Cancel stays.
        host(QStringLiteral("UPDATE NOVRA_MAT.LOTE_VALIDADE SET QUANTIDADE = 10 WHERE ID_LOTE_VALIDADE = 1"));
        i("VALOR_FRETE")->SetValue(4);
        dialogs->expect(IDYES);
        dialogs->expect(IDCANCEL);
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE")).toInt(), 1);
        // Não while the category distributes per item and the distribution does not match: stays.
        dialogs->expect(IDYES);
        dialogs->expect(IDNO);
        dialogs->expect(IDOK);  // the distribution's own refusal of the service-order quantity
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_EQ(itens()->State(), TDataSetState::dsEdit);
        EXPECT_EQ(i("VALOR_FRETE")->AsFloat(), 4.0);
        // Sim with a failing save (the warehouse gone inactive): the error, still open.
        host(QStringLiteral("UPDATE NOVRA_MAT.ESTOQUE SET ATIVO = 0 WHERE CODIGO_MATERIAL = 9001"));
        dialogs->expect(IDYES);
        dialogs->expect(IDYES);
        dialogs->expect(IDOK);  // the item's own refusal of the warehouse
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT NVL(VALOR_FRETE, 0) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble(), 0.0);
        host(QStringLiteral("UPDATE NOVRA_MAT.ESTOQUE SET ATIVO = 1 WHERE CODIGO_MATERIAL = 9001"));
        host(QStringLiteral("UPDATE NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET QUANTIDADE_OS_MANUTENCAO = 5"));
        // Sim that saves: the item stored, the editor closed.
        dialogs->expect(IDYES);
        dialogs->expect(IDYES);
        return mrCancel;
    });
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT VALOR_FRETE FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble(), 4.0);
}

TEST_F(EditorItem, NaoOnANewItemClearsItsMaterialAndDiscardsIt)
{
    const QString antes = linhas();
    adiciona([&](TForm *) {
        EXPECT_EQ(itens()->State(), TDataSetState::dsInsert);
        i("CODIGO_MATERIAL")->SetValue(9001);
        dialogs->expect(IDNO);
        return mrCancel;
    });
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(itens()->State(), TDataSetState::dsBrowse);
}

TEST_F(EditorItem, ALowerPageChangeOfANewItemStoresItFirst)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 9001"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A' "
                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    abre();
    const QString antes = linhas();
    adiciona([&](TForm *) {
        // Not yet complete: the store fails, its error shows, the page stays, nothing stored
        // and no batch activation.
        i("CODIGO_MATERIAL")->SetValue(9001);
        i("UTILIZA_LOTE_VALIDADE")->SetValue(QStringLiteral("S"));
        editor->TabLoteValidade->SetTabVisible(true);
        editor->PageControl1->SetActivePage(editor->TabLoteValidade);
        EXPECT_FALSE(dialogs->shown.empty());  // the item's own refusal
        EXPECT_EQ(editor->PageControl1->ActivePage(), editor->TabLoteValidade);
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(editor->ativacoesLote, 0);
        EXPECT_EQ(itens()->State(), TDataSetState::dsInsert);
        // Complete: stored on the next page change, back in edit, and the batches' page activated.
        for (const std::pair<const char *, QVariant> &v :
             std::vector<std::pair<const char *, QVariant>>{{"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_NATUREZA_OPERACAO", 1102}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                            {"SITUACAO_TRIBUTARIA_IPI", "03"}, {"CODIGO_TIPO_CREDITO", 101}, {"CODIGO_BASE_CREDITO", 1},
                                                            {"ICMS", 12}, {"VALOR_ICMS_NFE", 6}, {"QUANTIDADE_UND", 5}, {"QUANTIDADE_CONVERSAO", 5},
                                                            {"VALOR_UNITARIO_ITEM", 10}, {"VALOR_MERCADORIA", 50}, {"UNIDADE_ENTRADA", "KG"}})
            i(v.first)->SetValue(v.second);
        editor->PageControl1->SetActivePage(editor->TabSheet1);
        editor->PageControl1->SetActivePage(editor->TabLoteValidade);
        EXPECT_EQ(editor->ativacoesLote, 1);
        EXPECT_EQ(itens()->State(), TDataSetState::dsEdit);
        EXPECT_EQ(editor->Q_LoteValidade->property("Tag").toInt(), 1);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 700")).toInt(), 2);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (9, :I, 5)"),
             {{"I", i("SEQUENCIAL_ITEM_ENTRADA")->Value()}});
        itens()->Cancel();
        dialogs->expect(IDYES);  // no asset location yet for the purchase of 5
        return mrCancel;
    });
}

TEST_F(EditorItem, NovoStoresInsertsTheNextAndOpensAgainWithTheMaterialWritable)
{
    adiciona([&](TForm *) {
        for (const std::pair<const char *, QVariant> &v :
             std::vector<std::pair<const char *, QVariant>>{{"CODIGO_MATERIAL", 9003}, {"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_NATUREZA_OPERACAO", 1102},
                                                            {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"SITUACAO_TRIBUTARIA_IPI", "03"}, {"CODIGO_TIPO_CREDITO", 101},
                                                            {"CODIGO_BASE_CREDITO", 1}, {"ICMS", 12}, {"VALOR_ICMS_NFE", 6}, {"QUANTIDADE_UND", 1},
                                                            {"QUANTIDADE_CONVERSAO", 1}, {"VALOR_UNITARIO_ITEM", 50}, {"VALOR_MERCADORIA", 50},
                                                            {"UNIDADE_ENTRADA", "UN"}})
            i(v.first)->SetValue(v.second);
        editor->DBEdit1->SetReadOnly(true);
        editor->B_NovoClick(editor->B_Novo);
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 9003")).toInt(), 1);
        EXPECT_EQ(itens()->State(), TDataSetState::dsInsert);
        EXPECT_TRUE(i("CODIGO_MATERIAL")->IsNull());
        EXPECT_TRUE(editavel(editor->DBEdit1));
        EXPECT_TRUE(editor->b_fornecedor->isEnabled());
        EXPECT_TRUE(editavel(editor->DBEdit11));
        EXPECT_FALSE(editor->Novo);
        dialogs->expect(IDNO);  // the next item, untouched but for its defaults, dropped
        return mrCancel;
    });
}

// ---- Values ------------------------------------------------------------------------------------

TEST_F(EditorItem, GoodsValueUnitPriceAndTotalFromTheTypedValues)
{
    modifica(7001, [&](TForm *) {
        struct Caso {
            const char *caso;
            double preco, quantidade, percentual, valorDesconto, esperado;
        };
        // gross = ROUND(price × quantity, 2); the percentage wins over the amount.
        const Caso casos[] = {
            {"halves away from zero", 1.125, 1, 0, 0, 1.13},
            {"percentage over the amount", 10, 10, 10, 5, 100 - 100 * 10 / 100.0},
            {"amount alone", 10, 10, 0, 5, 95},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.caso);
            i("VALOR_UNITARIO_ITEM")->SetValue(c.preco);
            i("QUANTIDADE_CONVERSAO")->SetValue(c.quantidade);
            i("PERCENTUAL_DESCONTO_ITEM")->SetValue(c.percentual);
            i("VALOR_DESCONTO_ITEM")->SetValue(c.valorDesconto);
            editor->Valor_Total_Item();
            EXPECT_DOUBLE_EQ(i("VALOR_MERCADORIA")->AsFloat(), c.esperado);
            EXPECT_DOUBLE_EQ(i("VALOR_DESCONTO_ITEM")->AsFloat(), c.valorDesconto);
        }
        // An amount above the gross: the warning, the amount 0 and focused, the goods value undiscounted.
        i("PERCENTUAL_DESCONTO_ITEM")->SetValue(0);
        i("VALOR_DESCONTO_ITEM")->SetValue(150);
        editor->Valor_Total_Item();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."));
        EXPECT_EQ(i("VALOR_DESCONTO_ITEM")->AsFloat(), 0.0);
        EXPECT_EQ(editor->ActiveControl(), editor->DBEdit17);
        EXPECT_DOUBLE_EQ(i("VALOR_MERCADORIA")->AsFloat(), 100.0);
        // The price back from the goods value only while it is empty; a zero quantity keeps it.
        struct Preco {
            double mercadoria, quantidade, percentual, valorDesconto, preco, esperado;
        };
        const Preco precos[] = {
            {90, 10, 10, 0, 0, 90 / 0.9 / 10}, {95, 10, 0, 5, 0, 10}, {95, 10, 0, 5, 3, 3}, {95, 0, 0, 5, 0, 0},
        };
        for (const Preco &p : precos) {
            i("VALOR_MERCADORIA")->SetValue(p.mercadoria);
            i("QUANTIDADE_CONVERSAO")->SetValue(p.quantidade);
            i("PERCENTUAL_DESCONTO_ITEM")->SetValue(p.percentual);
            i("VALOR_DESCONTO_ITEM")->SetValue(p.valorDesconto);
            i("VALOR_UNITARIO_ITEM")->SetValue(p.preco);
            editor->Valor_Unitario_Item();
            EXPECT_DOUBLE_EQ(i("VALOR_UNITARIO_ITEM")->AsFloat(), p.esperado) << p.mercadoria << " " << p.quantidade;
        }
        i("VALOR_MERCADORIA")->SetValue(100);
        i("VALOR_IPI")->SetValue(5);
        i("VALOR_ICMS_ST")->SetValue(2.5);
        editor->Valor_Total();
        EXPECT_DOUBLE_EQ(i("VALOR_TOTAL")->AsFloat(), 107.5);
        EXPECT_DOUBLE_EQ(editor->RedondaValores(2.125, 2), 2.12);  // halves to even, in the program
        EXPECT_DOUBLE_EQ(editor->Redonda(2.125, 2), 2.13);         // the database's: away from zero
        itens()->Cancel();
        return mrCancel;
    });
}

TEST_F(EditorItem, TheUnitCostOfAnItemAlone)
{
    modifica(7001, [&](TForm *) {
        // Goods 100 of a note of 200 with 20 of discount and 10 of expenses: share 50 %.
        nota()->Edit();
        f("TOTAL_PRODUTOS")->SetValue(200);
        f("DESCONTOS")->SetValue(20);
        f("DESPESAS_ACESSORIAS")->SetValue(10);
        f("FRETE")->SetValue(0);
        struct Caso {
            const char *caso;
            std::function<void()> prepara;
            double custo;
        };
        const double base = 100 - 10 + 5;  // goods − discount share + expense share
        const Caso casos[] = {
            {"no credit", [] {}, base},
            {"IPI credited", [&] { i("CREDITA_IPI")->SetValue(1), i("IPI")->SetValue(10), i("VALOR_IPI")->SetValue(10); }, base + 10 - 10},
            // ICMS on (100 − 10) less 20 % = 72 at 12 % = 8.64.
            {"ICMS credited, reduced", [&] { i("CREDITA_ICMS")->SetValue(1), i("REDUCAO_ICMS")->SetValue(20); }, base - 8.64},
            // A reduction of 100 leaves no base: the credit on the unreduced 90, 10.80.
            {"ICMS credited, all reduced", [&] { i("CREDITA_ICMS")->SetValue(1), i("REDUCAO_ICMS")->SetValue(100); }, base - 10.8},
            {"PIS and COFINS credited",
             [&] { i("CREDITA_PIS")->SetValue(1), i("VALOR_PIS_NFE")->SetValue(1.65), i("CREDITA_COFINS")->SetValue(1), i("VALOR_COFINS_NFE")->SetValue(7.6); },
             base - 1.65 - 7.6},
            {"freight and ST", [&] { i("VALOR_FRETE")->SetValue(3), i("VALOR_ICMS_ST")->SetValue(4); }, base + 3 + 4},
            {"ST retained only without ST", [&] { i("VALOR_ICMS_ST_RETIDO")->SetValue(6); }, base + 6},
            {"ST retained with ST", [&] { i("VALOR_ICMS_ST_RETIDO")->SetValue(6), i("VALOR_ICMS_ST")->SetValue(4); }, base + 4},
            // The DIFAL is the server's: 2 % of the ICMS base of 100 in the single-base form.
            {"DIFAL adds, the plus boxes change nothing",
             [&] {
                 i("BASE_CALCULO_ICMS")->SetValue(100), i("DIFERENCIAL_ALIQUOTA")->SetValue(2), i("CREDITA_ICMS_ST")->SetValue(1),
                     i("CREDITA_DIFERENCIAL_ALIQUOTA")->SetValue(1);
             },
             base + 2},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.caso);
            for (const char *z : {"CREDITA_IPI", "IPI", "VALOR_IPI", "CREDITA_ICMS", "REDUCAO_ICMS", "CREDITA_PIS", "VALOR_PIS_NFE", "CREDITA_COFINS",
                                  "VALOR_COFINS_NFE", "VALOR_FRETE", "VALOR_ICMS_ST", "VALOR_ICMS_ST_RETIDO", "VALOR_DIFERENCIAL_ALIQUOTA", "CREDITA_ICMS_ST",
                                  "CREDITA_DIFERENCIAL_ALIQUOTA", "DIFERENCIAL_ALIQUOTA"})
                i(z)->SetValue(0);
            c.prepara();
            editor->Valor_Unitario();
            EXPECT_NEAR(i("VALOR_UNITARIO")->AsFloat(), c.custo / 10, 1e-9);  // 10 in the stock unit
            EXPECT_DOUBLE_EQ(i("TOTAL_PRODUTOS_NOTA")->AsFloat(), 200.0);    // the header's values copied in
            EXPECT_DOUBLE_EQ(i("DESCONTOS_NOTA")->AsFloat(), 20.0);
        }
        // No stock quantity: divided by 1 (the last case's DIFAL of 2 still in).
        i("QUANTIDADE_UND")->SetValue(0);
        editor->Valor_Unitario();
        EXPECT_NEAR(i("VALOR_UNITARIO")->AsFloat(), base + 2, 1e-9);
        // Browse state: nothing.
        itens()->Cancel();
        nota()->Cancel();
        const double antes = i("VALOR_UNITARIO")->AsFloat();
        editor->Valor_Unitario();
        EXPECT_EQ(i("VALOR_UNITARIO")->AsFloat(), antes);
        return mrCancel;
    });
}

TEST_F(EditorItem, TheUnitCostWalksTheComplementChain)
{
    // A (700, number 7000) complemented by B (710), complemented by C (720); one item of 9001 each.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, SERIE, "
             "ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, TOTAL_PRODUTOS, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, ID_MODELO_DOCUMENTO_EFD) "
             "VALUES (710, 1, 10, 1, 7100, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), 20, 7000, '1', 2)",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, SERIE, "
             "ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, TOTAL_PRODUTOS, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, ID_MODELO_DOCUMENTO_EFD) "
             "VALUES (720, 1, 10, 1, 7200, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), 30, 7100, '1', 2)",
         })
        host(QString::fromUtf8(sql));
    item(7101, 710);
    item(7201, 720);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 20, QUANTIDADE_UND = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 7101"));
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 30, QUANTIDADE_UND = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 7201"));
    // Editing B: C and A from the database (30 and 100), B as typed (25), over A's 10 units.
    abre(710);
    modifica(7101, [&](TForm *) {
        i("VALOR_MERCADORIA")->SetValue(25);
        nota()->Edit();
        f("TOTAL_PRODUTOS")->SetValue(25);
        editor->Valor_Unitario();
        EXPECT_NEAR(i("VALOR_UNITARIO")->AsFloat(), (30 + 25 + 100) / 10.0, 1e-9);
        itens()->Cancel();
        nota()->Cancel();
        return mrCancel;
    });
    // Another supplier's complement is not of the chain.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11 WHERE SEQUENCIAL_NOTA_ENTRADA = 720"));
    abre(710);
    modifica(7101, [&](TForm *) {
        editor->Valor_Unitario();
        EXPECT_NEAR(i("VALOR_UNITARIO")->AsFloat(), (20 + 100) / 10.0, 1e-9);
        itens()->Cancel();
        return mrCancel;
    });
    // A return category matches on the customer: A and B of customer 30 chain, whatever the supplier.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 30, CODIGO_FORNECEDOR = 12 WHERE SEQUENCIAL_NOTA_ENTRADA IN (700, 710)"));
    abre(710);
    modifica(7101, [&](TForm *) {
        editor->Valor_Unitario();
        EXPECT_NEAR(i("VALOR_UNITARIO")->AsFloat(), (20 + 100) / 10.0, 1e-9);
        itens()->Cancel();
        return mrCancel;
    });
    // A cycle: A complements B and B complements A; the walk ends at the note already met.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 10"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 7100, SERIE_COMPLEMENTO = '1' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7201"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 720"));
    abre(710);
    modifica(7101, [&](TForm *) {
        editor->Valor_Unitario();
        // Forward B→A stops (B met); back from A: A (100, its 10 units) then B (20, 0 units): the
        // last note costed is B, whose quantity 0 divides as 1.
        EXPECT_NEAR(i("VALOR_UNITARIO")->AsFloat(), 100 + 20.0, 1e-9);
        itens()->Cancel();
        return mrCancel;
    });
}

// The six value edits: the boxes released on a change, the recomputation's flags on a change and
// on an unchanged exit.
TEST_F(EditorItem, TheValueEditsReleaseTheBoxesAndRecompute)
{
    struct Caso {
        TDBEdit *TF_Nota_Entrada_Detalhe_Item_Novo::*edit;
        void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(QObject *);
        void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(QObject *);
        const char *campo;
        double novo;
        QStringList caixas;  // released on a change, in order
        bool soIcmsIpi;
    };
    const QStringList seis = {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI", "chkLiberadoCOFINS", "chkLiberadoPIS", "chkLiberadoISS"};
    using E = TF_Nota_Entrada_Detalhe_Item_Novo;
    const Caso casos[] = {
        {&E::DBEdit3, &E::DBEdit3Enter, &E::DBEdit3Exit, "VALOR_UNITARIO_ITEM", 11, seis + QStringList{"chkLiberadaValorDesoneracao"}, false},
        {&E::DBEdit12, &E::DBEdit12Enter, &E::DBEdit12Exit, "PERCENTUAL_DESCONTO_ITEM", 5, seis, false},
        {&E::DBEdit17, &E::DBEdit17Enter, &E::DBEdit17Exit, "VALOR_DESCONTO_ITEM", 3, seis, false},
        {&E::DBEdit14, &E::DBEdit14Enter, &E::DBEdit14Exit, "VALOR_MERCADORIA", 90, seis, false},
        {&E::DBEdit15, &E::DBEdit15Enter, &E::DBEdit15Exit, "VALOR_IPI", 4, {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI"}, true},
        {&E::DBEdit46, &E::DBEdit46Enter, &E::DBEdit46Exit, "VALOR_FRETE", 2, seis, false},
    };
    modifica(7001, [&](TForm *) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.campo);
            TDBEdit *edit = editor->*c.edit;
            // Unchanged: no box, the bases kept, the amounts by their boxes (ICMS ticked here).
            editor->chkLiberadoICMS->SetChecked(true);
            editor->liberadas.clear();
            editor->verificacoes.clear();
            (editor->*c.entra)(edit);
            (editor->*c.sai)(edit);
            EXPECT_TRUE(editor->liberadas.isEmpty());
            EXPECT_EQ(editor->verificacoes.size(), 1u);
            if (editor->verificacoes.size() != 1u)
                return mrCancel;
            const auto &v = editor->verificacoes.back();
            EXPECT_EQ(v.icms, QStringLiteral("000"));
            EXPECT_EQ(v.ipi, QStringLiteral("03"));
            EXPECT_EQ(v.pis, QStringLiteral("70"));
            const bool r = !c.soIcmsIpi;
            // base, ICMS, IPI base, IPI, PIS/COFINS base, ISS base, PIS, COFINS, ISS, exemption
            EXPECT_EQ(v.flags, (std::vector<bool>{true, false, false, true, false, false, r, r, r, false}));
            // Changed: the boxes released (the ticked one unticked), every flag but the exemption's.
            (editor->*c.entra)(edit);
            i(c.campo)->SetValue(c.novo);
            editor->verificacoes.clear();
            (editor->*c.sai)(edit);
            EXPECT_EQ(editor->liberadas, c.caixas);
            EXPECT_FALSE(editor->chkLiberadoICMS->Checked());
            EXPECT_EQ(editor->verificacoes.size(), 1u);
            if (editor->verificacoes.size() != 1u)
                return mrCancel;
            EXPECT_EQ(editor->verificacoes.back().flags, (std::vector<bool>{true, true, true, true, r, r, r, r, r, false}));
        }
        // A read-only edit does nothing on exit.
        editor->verificacoes.clear();
        editor->DBEdit46->SetReadOnly(true);
        editor->DBEdit46Exit(editor->DBEdit46);
        EXPECT_TRUE(editor->verificacoes.empty());
        editor->DBEdit46->SetReadOnly(false);
        itens()->Cancel();
        return mrCancel;
    });
}

TEST_F(EditorItem, TheItemDiscountHoldsTheNotesDiscountEdit)
{
    modifica(7001, [&](TForm *) {
        // No item discount: the note's discount edit typed and white.
        EXPECT_TRUE(detalhe->DBEdtDescontos->isEnabled());
        EXPECT_EQ(GetColor(detalhe->DBEdtDescontos), clr::clWindow);
        // An item discount typed: grey, disabled, the note holding the sum.
        editor->DBEdit17Enter(editor->DBEdit17);
        i("VALOR_DESCONTO_ITEM")->SetValue(4);
        editor->DBEdit17Exit(editor->DBEdit17);
        EXPECT_FALSE(detalhe->DBEdtDescontos->isEnabled());
        EXPECT_EQ(GetColor(detalhe->DBEdtDescontos), clr::clMenu);
        EXPECT_DOUBLE_EQ(f("DESCONTOS")->AsFloat(), 4.0);
        // An amount above the goods value goes back to 0 with its warning, and the note's
        // discount with it (it would otherwise keep the refused 150).
        editor->DBEdit17Enter(editor->DBEdit17);
        i("VALOR_DESCONTO_ITEM")->SetValue(150);
        editor->DBEdit17Exit(editor->DBEdit17);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."));
        EXPECT_EQ(i("VALOR_DESCONTO_ITEM")->AsFloat(), 0.0);
        EXPECT_DOUBLE_EQ(f("DESCONTOS")->AsFloat(), 0.0);
        EXPECT_TRUE(detalhe->DBEdtDescontos->isEnabled());
        // Back to 0 by hand: free again.
        editor->DBEdit17Enter(editor->DBEdit17);
        i("VALOR_DESCONTO_ITEM")->SetValue(4);
        editor->DBEdit17Exit(editor->DBEdit17);
        editor->DBEdit17Enter(editor->DBEdit17);
        i("VALOR_DESCONTO_ITEM")->SetValue(0);
        editor->DBEdit17Exit(editor->DBEdit17);
        EXPECT_TRUE(detalhe->DBEdtDescontos->isEnabled());
        EXPECT_DOUBLE_EQ(f("DESCONTOS")->AsFloat(), 0.0);
        itens()->Cancel();
        nota()->Cancel();
        return mrCancel;
    });
}

TEST_F(EditorItem, TheEditorMakesItsDialogs)
{
    EXPECT_NE(editor->objetoCusto(), nullptr);
    EXPECT_NE(editor->adicao(), nullptr);
    EXPECT_NE(F_Nota_Entrada_Detalhe_Item_RegrasImposto, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo, editor->objetoCusto());
}

}  // namespace

namespace {

// A return note keeps its values (only the batches' expiry changes); the shipment-note panel by
// the category's switch; the highlighted ICMS by the situation's tax type.
TEST_F(EditorItem, ReturnShipmentPanelAndHighlightedIcms)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ORIGEM = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    abre();
    detalhe->vRealizaApontamentoRetornoNotaRemessa = 1;
    modifica(7001, [&](TForm *) {
        EXPECT_FALSE(editor->Panel1->isEnabled());
        EXPECT_FALSE(editor->TabSheet2->isEnabled());
        EXPECT_FALSE(editor->b_AdicionaLote->isEnabled());
        EXPECT_FALSE(editor->b_ExcluiLote->isEnabled());
        EXPECT_TRUE(editor->b_ModificaLote->isEnabled());
        for (int c = 0; c < editor->DBGrid2->ColumnCount(); ++c)
            EXPECT_EQ(editor->DBGrid2->Columns[size_t(c)].ReadOnly, c != 5) << c;  // "Validade" alone
        EXPECT_FALSE(editor->pnlNotaSaida->isHidden());
        // Tax type: negative (no situation) and 1 (taxed) lock it; any other opens it.
        struct Caso {
            int codigo;
            bool aberto;
        };
        for (const Caso &c : {Caso{-1, false}, Caso{1, false}, Caso{2, true}, Caso{3, true}}) {
            editor->HabilitaIcmsDestacado(c.codigo);
            EXPECT_EQ(editor->Edt_ValorIcmsDestacadoNfe->isEnabledTo(editor->Panel1), c.aberto) << c.codigo;  // its own state in the locked panel
            EXPECT_EQ(editor->Edt_ValorIcmsDestacadoNfe->isReadOnly(), !c.aberto) << c.codigo;
            EXPECT_EQ(GetColor(editor->Edt_ValorIcmsDestacadoNfe), c.aberto ? clr::clWhite : clr::clMenu) << c.codigo;
        }
        return mrCancel;
    });
    // Not a return: the panel and the batch buttons back; no shipment-note switch, no panel.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    abre();
    detalhe->vRealizaApontamentoRetornoNotaRemessa = 0;
    modifica(7001, [&](TForm *) {
        EXPECT_TRUE(editor->Panel1->isEnabled());
        EXPECT_TRUE(editor->b_AdicionaLote->isEnabled());
        EXPECT_TRUE(editor->pnlNotaSaida->isHidden());
        return mrCancel;
    });
    // A closed note locks the highlighted ICMS whatever the type.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 700"));
    abre();
    modifica(7001, [&](TForm *) {
        editor->HabilitaIcmsDestacado(2);
        EXPECT_FALSE(editor->Edt_ValorIcmsDestacadoNfe->isEnabled());
        editor->B_SairClick(editor->B_Sair);
        return mrNone;
    });
}

}  // namespace
