// The incoming-invoice workspace: created with or without the configuration, shown unattended
// as the multi-CT-e workflow shows it, its legend and situation boxes, new, change and delete
// through the hidden detail, the hand-over to the document manager and the cancellation; the
// search line on the notes tab. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "QueryPlan.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "incoming/U_Nota_Entrada_Pesquisa.h"
#include "incoming/U_Nota_Entrada_SQL.h"
#include "oracle/Session.h"

#include <QApplication>
#include <QSet>
#include <QKeyEvent>

namespace {

class Workspace : public NotaEntradaWorkspaceFixture {
public:
    QString listadas()
    {
        QStringList out;
        TQuery *q = nota();
        for (q->First(); !q->Eof(); q->Next())
            out << f("NOTA_ENTRADA")->AsString();
        out.sort();
        return out.join(QLatin1Char(','));
    }
    void pesquisa(int campo, const QString &operador, const QString &conteudo)
    {
        ws->ComboCampo->SetItemIndex(campo);
        ws->ComboOperador->SetItemIndex(ws->ComboOperador->Items().indexOf(operador));
        ws->Word_Search->setText(conteudo);
        ws->btnLocalizaClick(ws->btnLocaliza);
    }
};

TEST_F(Workspace, WithoutTheConfigurationTheWorkspaceRefusesAndCreatesNoDetail)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0"));
    cria();
    EXPECT_FALSE(ws->vAtivaCadNotaEntrada);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo, nullptr);
    ASSERT_EQ(dialogs->shown.size(), size_t(1));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de "
                                                  "Entrada Unificada\" nas Configurações do Sistema!\" "));
    ws->FormShow();
    EXPECT_FALSE(ws->Q_Nota_Entrada->Active());
}

// The show the multi-CT-e workflow runs on a workspace it never shows.
TEST_F(Workspace, AnUnattendedShowLeavesTheListOpenOnTheCompanysRecentNotesAndTheDetailHidden)
{
    // Keys apart from the ones the sequence gives the new note.
    notaGravada(1001, "A", 101);
    notaGravada(1002, "D", 102);
    notaGravada(1003, "V", 103);
    notaGravada(1004, "O", 104);
    notaGravada(1005, "L", 105);
    notaGravada(1006, "F", 106);
    notaGravada(1007, "C", 107);
    notaGravada(1008, "A", 108, 61);  // older than 60 days
    cria();
    ws->FormShow();
    EXPECT_FALSE(ws->isVisible());
    EXPECT_EQ(ws->EmpresaSelecionada(), 1.0);
    EXPECT_EQ(listadas(), QStringLiteral("101,102,103,104,105"));
    EXPECT_EQ(ws->ActiveControl(), nullptr);
    ASSERT_NE(detalhe, nullptr);
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(ws->utiliza_nfe, 1);
    EXPECT_EQ(ws->tipo_ambiente, 1);
    EXPECT_EQ(ws->tipo_emissor, 1);
    EXPECT_EQ(ws->vFluxoEntrada, QStringLiteral("EN"));
    EXPECT_TRUE(ws->tsMultiCte->TabVisible());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO FROM DUAL")).toInt(), 1);
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(ws->DataInicialEd->text(), hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")));
    // A note saved through the hidden detail.
    novaNota();
    f("NOTA_ENTRADA")->SetAsFloat(900);
    EXPECT_EQ(grava().toStdString(), "");
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 900")).toInt(), 1);
    EXPECT_TRUE(dialogs->shown.empty());
    // Its release ends the supplies-note mode.
    ws.reset();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO FROM DUAL")).toInt(), 0);
}

TEST_F(Workspace, TheLegendAndTheBoxesFollowTheDivergenceConsole)
{
    struct Caso {
        int console, esquerda;
        bool analise;
    } casos[] = {{1, 1079, true}, {0, 897, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.console);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_PARAMETROS"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONSOLE_DIVERGENCIA) VALUES (1, :C)"), {{"C", c.console}});
        cria();
        EXPECT_EQ(ws->CkbFechadas->x(), c.esquerda);
        EXPECT_EQ(ws->ChkAgAnalise->isVisibleTo(ws->pnlSituacoes), c.analise);
        EXPECT_EQ(ws->ChkAnalisado->isVisibleTo(ws->pnlSituacoes), c.analise);
        ws->FormShow();
        // Captions and colours from the legend routine, each box with its letter's colour.
        const std::pair<TCheckBox *, const char *> caixas[] = {{ws->CkbAbertas, "D"}, {ws->CkbDivergentes, "I"}, {ws->ChkAgAnalise, "O"}};
        for (const auto &[caixa, codigo] : caixas) {
            db::ParamList p{db::Param{QStringLiteral("SITUACAO"), QString::fromLatin1(codigo), true}, db::Param{QStringLiteral("COR_LABEL"), QVariant(), true}};
            const auto r = database.host().connection().execute(QStringLiteral("BEGIN NOVRA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;"), p);
            EXPECT_EQ(caixa->text(), r.outParams.value(QStringLiteral("SITUACAO")).toString());
            EXPECT_EQ(caixa->palette().color(QPalette::WindowText), StringToColor(r.outParams.value(QStringLiteral("COR_LABEL")).toString()));
        }
        EXPECT_EQ(ws->coresSituacao.value(QStringLiteral("O")), ws->ChkAgAnalise->palette().color(QPalette::WindowText));
        EXPECT_EQ(ws->coresSituacao.value(QStringLiteral("D")), ws->CkbDivergentes->palette().color(QPalette::WindowText));
    }
}

TEST_F(Workspace, TheLogPaneTakesEachLineInItsColourAndACancelledNoteIsRefused)
{
    cria();
    ws->EscreveResultado(QStringLiteral("Consultando documentos..."), QColor(0, 0, 0));
    ws->EscreveResultado(QStringLiteral("Chave recusada"), QColor(255, 0, 0), true);
    EXPECT_EQ(ws->redtResultado->Lines(), (QStringList{QStringLiteral("Consultando documentos..."), QStringLiteral("Chave recusada")}));
    EXPECT_EQ(ws->redtResultado->LineColor(1), QColor(255, 0, 0));
    EXPECT_TRUE(ws->redtResultado->LineBold(1));
    EXPECT_FALSE(ws->redtResultado->LineBold(0));
    EXPECT_EQ(ws->VerificaSituacaoXML(QStringLiteral("Cancelada")), QStringLiteral("Operação não permitida, a Nota está Cancelada."));
    EXPECT_EQ(ws->VerificaSituacaoXML(QStringLiteral("AUTORIZADA")), QString());
}

TEST_F(Workspace, StandardColourNamesConvert)
{
    const std::pair<const char *, QColor> casos[] = {{"clRed", QColor(255, 0, 0)},      {"clnavy", QColor(0, 0, 128)}, {"clPurple", QColor(128, 0, 128)},
                                                     {"$000000FF", QColor(255, 0, 0)},  {"$00FF0000", QColor(0, 0, 255)}, {"255", QColor(255, 0, 0)},
                                                     {"sem cor", QColor(0, 0, 0)}};
    for (const auto &[nome, cor] : casos)
        EXPECT_EQ(StringToColor(QString::fromLatin1(nome)), cor) << nome;
}

TEST_F(Workspace, NewWithAllCompaniesIsRefusedAndNewChangeDeleteGoThroughTheDetail)
{
    cria();
    ws->FormShow();
    ws->Combo_Empresa->SetKeyValue(0);
    ws->B_NovoClick(ws->B_Novo);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empresa não foi selecionada."));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Informação"));
    EXPECT_EQ(ws->EmpresaSelecionada(), 1.0);
    EXPECT_FALSE(nota()->State() == TDataSetState::dsInsert);

    ScopedModal modal;
    modal->expect([&](TForm *f) {
        EXPECT_EQ(f, detalhe);
        EXPECT_EQ(nota()->State(), TDataSetState::dsInsert);
        EXPECT_TRUE(detalhe->DBEdit5->isEnabled());
        const std::pair<const char *, QVariant> valores[] = {
            {"CODIGO_FORNECEDOR", 10}, {"RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("Fornecedor Sul")}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
            {"ID_MODELO_DOCUMENTO_EFD", 2}, {"CODIGO_MODELO_DOCUMENTO", QStringLiteral("01")}, {"NOTA_ENTRADA", 4321}, {"SERIE", QStringLiteral("1")},
            {"VALOR_TOTAL", 10.0}};
        for (const auto &[c, v] : valores)
            this->f(c)->SetValue(v);
        detalhe->Grava();
        return mrOk;
    });
    ws->B_NovoClick(ws->B_Novo);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 4321")).toInt(), 1);

    NotaImportadaXML = true;
    ws->encontrouDivergencia = true;
    ws->geraCustoMedio = true;
    modal->expect([&](TForm *) {
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        EXPECT_FALSE(detalhe->DBEdit5->isEnabled());
        EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->TabSheetItens);
        this->f("OBSERVACOES")->SetAsString(QStringLiteral("conferida"));
        detalhe->Grava();
        return mrOk;
    });
    ASSERT_TRUE(nota()->Locate(QStringLiteral("NOTA_ENTRADA"), 4321));
    ws->B_AlteraClick(ws->B_Altera);
    EXPECT_FALSE(NotaImportadaXML);
    EXPECT_FALSE(ws->encontrouDivergencia);
    EXPECT_FALSE(ws->geraCustoMedio);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 4321")).toString(), QStringLiteral("conferida"));

    dialogs->expect(IDYES);
    ws->B_ExcluiClick(ws->B_Exclui);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 4321")).toInt(), 0);
}

TEST_F(Workspace, EDocWithoutAnNFeSaysSo)
{
    notaGravada(1, "A", 101);
    cria();
    ws->FormShow();
    ws->BtneDocClick(ws->BtneDoc);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
    // The grid's menu: "eDoc" hands over the same way, "Importa XML" searches.
    dialogs->shown.clear();
    ws->eDoc1->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
    notaGravada(2, "A", 102);
    ws->ImportaXML1->Click();
    EXPECT_EQ(listadas(), QStringLiteral("101,102"));
    EXPECT_EQ(ws->ExecutaConsulta1->Caption(), QStringLiteral("Executa Consulta"));
    EXPECT_EQ(ws->Sair2->Caption(), QStringLiteral("&Sair"));
}

// An own-emitter note in production is cancelled by the emitter only; another is asked, goes to
// "C" and the list stays on it; a failure inside the package leaves the note as it was.
TEST_F(Workspace, CancellationIsRefusedForTheOwnEmitterAndOtherwiseAskedAndDone)
{
    notaGravada(1, "A", 101);
    notaGravada(2, "A", 102);
    host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, EMITENTE) VALUES (50, 1, 0)"));
    cria();
    ws->FormShow();
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1));
    ws->b_cancela_notaClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Novra."));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")).toString(), QStringLiteral("A"));

    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2));
    dialogs->expect(IDYES);
    ws->b_cancela_notaClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma o cancelamento da Nota de Entrada? "));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2")).toString(), QStringLiteral("C"));
    EXPECT_FALSE(database.host().InTransaction());

    // Cancelled already: the package refuses, nothing is left pending.
    notaGravada(3, "C", 103);
    ws->CkbCanceladas->SetChecked(true);
    ws->btnLocalizaClick(nullptr);
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 3));
    dialogs->expect(IDYES);
    EXPECT_THROW(ws->b_cancela_notaClick(nullptr), EDatabaseError);
    EXPECT_FALSE(database.host().InTransaction());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SITUACAO = 'C'")).toInt(), 2);
}

TEST_F(Workspace, TheSearchLineFindsByEachFieldWithBoundContent)
{
    const QString chave = chaveValida();
    notaGravada(1, "A", 12, 1, chave.toLatin1().constData());
    notaGravada(2, "F", 120, 400);
    notaGravada(3, "C", 1200);
    notaGravada(4, "A", 312);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                        "VALUES (13, 'Fornecedor d''Oeste', 100, '55.666.777/0001-10', 'SP', 'A')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ORIGEM, "
                        "SITUACAO, DATA_ENTRADA) VALUES (5, 1, 13, 55, '1', 'M', 'A', TRUNC(SYSDATE))"));
    cria();
    ws->FormShow();
    // The key typed with its separators, found in any situation and period.
    QString comSeparadores = chave;
    comSeparadores.insert(2, QLatin1Char('-')).insert(7, QLatin1Char('-'));
    pesquisa(pesquisa_nota_entrada::ChaveAcesso, QStringLiteral("="), comSeparadores);
    EXPECT_EQ(listadas(), QStringLiteral("12"));
    EXPECT_FALSE(ws->CkbFechadas->isEnabled());
    // "Iniciado" 12 over the documents of every situation and a wide period.
    ws->DataInicialEd->setText(QStringLiteral("01/01/2000"));
    for (TCheckBox *c : {ws->CkbFechadas, ws->CkbCanceladas})
        c->SetChecked(true);
    pesquisa(pesquisa_nota_entrada::Documento, QStringLiteral("Iniciado"), QStringLiteral("12"));
    EXPECT_EQ(listadas(), QStringLiteral("12,120,1200"));
    // Not a number.
    pesquisa(pesquisa_nota_entrada::Documento, QStringLiteral("="), QStringLiteral("abc"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."));
    EXPECT_FALSE(nota()->Active());
    // A name holding a quote, "Contendo" chosen with the field.
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::NomeEmitente);
    ws->ComboCampoCloseUp();
    EXPECT_EQ(ws->ComboOperador->Text(), QStringLiteral("Contendo"));
    ws->Word_Search->setText(QStringLiteral("d'Oe"));
    ws->btnLocalizaClick(nullptr);
    EXPECT_EQ(listadas(), QStringLiteral("55"));
    // The emitter code shows the emitter search and a narrow edit; another field hides them.
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::CodigoEmitente);
    ws->ComboCampoCloseUp();
    EXPECT_TRUE(ws->btnPesquisaEmitente->isVisibleTo(ws.get()));
    EXPECT_EQ(ws->Word_Search->width(), 50);
    ws->Word_Search->setText(QStringLiteral("13"));
    ws->Word_SearchExit();
    EXPECT_EQ(ws->lbEmitente->text(), QStringLiteral("Fornecedor d'Oeste"));
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::Documento);
    ws->ComboCampoCloseUp();
    EXPECT_FALSE(ws->btnPesquisaEmitente->isVisibleTo(ws.get()));
    EXPECT_EQ(ws->Word_Search->width(), 280);
    // An invalid period text counts as today: from today to today lists today's note only.
    ws->DataInicialEd->setText(QStringLiteral("99/99/9999"));
    ws->CkbFechadas->SetChecked(false);
    pesquisa(pesquisa_nota_entrada::Documento, QStringLiteral("="), QString());
    EXPECT_EQ(listadas(), QStringLiteral("55"));
}

// A fragment of a name stored in upper case, typed in lower case, still finds it.
TEST_F(Workspace, TheContentIsTypedInUpperCaseSoALowerCaseFragmentFindsTheName)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) "
                        "VALUES (14, 'FRIGORIFICO SERRA AZUL', 100, '55.666.777/0001-10', 'SP', 'A')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ORIGEM, "
                        "SITUACAO, DATA_ENTRADA) VALUES (6, 1, 14, 77, '1', 'M', 'A', TRUNC(SYSDATE))"));
    notaGravada(7, "A", 78);
    cria();
    ws->FormShow();
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::NomeEmitente);
    ws->ComboCampoCloseUp();
    for (const QChar c : QStringLiteral("serra")) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ws->Word_Search, &tecla);
    }
    EXPECT_EQ(ws->Word_Search->text(), QStringLiteral("SERRA"));
    ws->btnLocalizaClick(nullptr);
    EXPECT_EQ(listadas(), QStringLiteral("77"));
}

// The criterion itself: only the operator of the fixed list enters the text; the content is bound.
TEST_F(Workspace, TheCriterionBindsTheContentAndRefusesAnOperatorOutsideTheList)
{
    namespace p = pesquisa_nota_entrada;
    struct Caso {
        int campo;
        const char *operador, *conteudo, *condicao;
        QVariant valor;
    } casos[] = {
        {p::Documento, "Contendo", "12", " AND TO_CHAR(COL) LIKE :PESQUISA", QStringLiteral("%12%")},
        {p::Documento, "Finalizado", "12", " AND TO_CHAR(COL) LIKE :PESQUISA", QStringLiteral("%12")},
        {p::Documento, ">=", "12", " AND COL >= :PESQUISA", 12.0},
        {p::ChaveAcesso, "=", "35-2612.x", " AND COL = :PESQUISA", QStringLiteral("352612")},
        {p::NomeEmitente, "<>", "a' OR '1'='1", " AND COL <> :PESQUISA", QStringLiteral("a' OR '1'='1")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo);
        const p::Criterio r = p::monta(c.campo, QString::fromLatin1(c.operador), QString::fromLatin1(c.conteudo), QStringLiteral("COL"));
        EXPECT_TRUE(r.valido);
        EXPECT_EQ(r.condicao, QString::fromLatin1(c.condicao));
        EXPECT_EQ(r.valor, c.valor);
    }
    EXPECT_THROW(p::monta(p::Documento, QStringLiteral("= 1 OR 1 ="), QStringLiteral("1"), QStringLiteral("COL")), Exception);
    EXPECT_TRUE(p::monta(p::Documento, QStringLiteral("="), QStringLiteral("  "), QStringLiteral("COL")).condicao.isEmpty());
    EXPECT_EQ(SomenteDigitos(QStringLiteral("12.345/678-9a")), QStringLiteral("123456789"));
}

// The notes grid: each row in its legend's colour, the selected row white on navy; the manifest
// button only where the note was imported or its last manifest confirmed the operation.
TEST_F(Workspace, TheGridDrawsTheLegendsColoursAndTheManifestButtonOnlyWhereThereIsOne)
{
    const QString chaveConfirmada = QString(44, QLatin1Char('1')), chaveCiencia = QString(44, QLatin1Char('2'));
    notaGravada(1, "O", 101, 1, chaveConfirmada.toLatin1().constData());
    notaGravada(2, "A", 102, 2, chaveCiencia.toLatin1().constData());
    notaGravada(3, "A", 103, 3);
    notaGravada(4, "D", 104, 4);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 3"));
    host(QStringLiteral("INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (1, :C, 'CO')"),
         {{"C", chaveConfirmada}});
    host(QStringLiteral("INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (2, :C, 'CC')"),
         {{"C", chaveCiencia}});
    cria();
    ws->FormShow();
    TcxGridDBTableView *v = ws->view_NotasEntrada;
    ASSERT_EQ(v->ViewRowCount(), 4);
    const int documento = v->ColumnIndex(QStringLiteral("NOTA_ENTRADA"));
    const int mde = v->ColumnIndex(QStringLiteral("ULTIMO_EVENTO"));
    EXPECT_EQ(v->Columns[size_t(mde)].Caption, QStringLiteral("MDe"));
    EXPECT_FALSE(v->Columns[size_t(v->ColumnIndex(QStringLiteral("MDE")))].Visible);
    struct Linha {
        QString situacao;
        bool botao;
    };
    // Rows newest first: 101 "O" confirmed, 102 "A" only aware, 103 "A" imported, 104 "D" none.
    const Linha linhas[] = {{"O", true}, {"A", false}, {"A", true}, {"D", false}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(v->ViewCellText(r, documento), QString::number(101 + r));
        EXPECT_EQ(v->CellLook(r, documento, false).Text, ws->coresSituacao.value(linhas[r].situacao));
        EXPECT_FALSE(v->CellLook(r, documento, false).StrikeOut);
        EXPECT_EQ(v->CellLook(r, mde, false).Button, linhas[r].botao);
        EXPECT_FALSE(v->CellLook(r, documento, false).Button);
        // Selected, whatever the situation.
        EXPECT_EQ(v->CellLook(r, documento, true).Text, QColor(Qt::white));
        EXPECT_EQ(v->CellLook(r, documento, true).Background, QColor(0, 0, 128));
    }
    EXPECT_EQ(v->Columns[size_t(mde)].ButtonHint, QStringLiteral("Histórico de Manifesto"));
    EXPECT_NE(ws->coresSituacao.value(QStringLiteral("O")), ws->coresSituacao.value(QStringLiteral("A")));
}

// Only the notes tab takes the toolbar's record buttons; entering it searches again, the
// received documents are searched only when their list is empty, and refused for "<Todas>".
TEST_F(Workspace, TheButtonsActOnTheNotesTabOnlyAndEnteringATabSearches)
{
    notaGravada(1, "A", 101);
    cria();
    ws->FormShow();
    EXPECT_EQ(listadas(), QStringLiteral("101"));
    ws->pgPrincipal->SetActivePage(ws->tsMultiCte);
    for (QWidget *b : std::initializer_list<QWidget *>{ws->B_Novo, ws->B_Altera, ws->B_Exclui, ws->B_Filtro, ws->BtneDoc})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    notaGravada(2, "A", 102);
    ws->pgPrincipal->SetActivePage(ws->tsNotasEntrada);
    for (QWidget *b : std::initializer_list<QWidget *>{ws->B_Novo, ws->B_Altera, ws->B_Exclui, ws->B_Filtro, ws->BtneDoc})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(listadas(), QStringLiteral("101,102"));
    // The list opens under the wait cursor, shown and searched.
    const auto aoAbrir = nota()->AfterOpen;
    std::vector<bool> espera;
    nota()->AfterOpen = [&](TDataSet *ds) {
        espera.push_back(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        aoAbrir(ds);
    };
    ws->FormShow();
    ws->btnLocalizaClick(ws->btnLocaliza);
    nota()->AfterOpen = aoAbrir;
    EXPECT_EQ(espera, (std::vector<bool>{true, true}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The received documents over a list of three, ticked 1, 0, 0.
    ws->SQLOriginalImportaXML = QStringLiteral(
        "SELECT * FROM (SELECT 1 \"Check\", 'A' DOC FROM DUAL UNION ALL SELECT 0, 'B' FROM DUAL UNION ALL SELECT 0, 'C' FROM DUAL) MDE\n"
        " WHERE :codigo_empresa > 0 AND (:ELIMINAR_FILTRO_DATA = 1 OR :data_inicial <= :data_final) /*FILTRO*/ ORDER BY DOC");
    ws->EscreveResultado(QStringLiteral("linha anterior"), QColor(0, 0, 0));
    ws->pgPrincipal->SetActivePage(ws->tsImportacaoXML);
    TQuery *xml = ws->Q_ImportaXML;
    ASSERT_TRUE(xml->Active());
    ASSERT_EQ(xml->RecordCount(), 3);
    auto marcas = [xml] {
        QStringList out;
        for (int r = 0; r < xml->rowCount(); ++r)
            out << QString::number(xml->rowValue(r, xml->FieldByName(QStringLiteral("Check"))->Index()).toInt());
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(marcas(), QStringLiteral("1,0,0"));
    xml->SetRecNo(2);
    ws->b_InverterSelecao->Click();
    EXPECT_EQ(marcas(), QStringLiteral("0,1,1"));
    EXPECT_EQ(xml->RecNo(), 2);
    EXPECT_EQ(ws->QuantidadeXMLSelecionados(), 2);
    ws->b_SelecionarTodos->Click();
    EXPECT_EQ(marcas(), QStringLiteral("1,1,1"));
    ws->b_DesmarcarTodos->Click();
    EXPECT_EQ(marcas(), QStringLiteral("0,0,0"));
    EXPECT_EQ(xml->RecNo(), 2);
    // Left and entered again with its list loaded: not searched again, the ticks stay.
    ws->b_SelecionarTodos->Click();
    ws->pgPrincipal->SetActivePage(ws->tsNotasEntrada);
    ws->pgPrincipal->SetActivePage(ws->tsImportacaoXML);
    EXPECT_EQ(marcas(), QStringLiteral("1,1,1"));
    // The search started by a control clears the log pane.
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(marcas(), QStringLiteral("1,0,0"));
    EXPECT_TRUE(ws->redtResultado->Lines().join(QString()).isEmpty());
    // "<Todas>" is refused on this tab; the list moves back to the current company.
    ws->Combo_Empresa->SetKeyValue(0);
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empresa não foi selecionada."));
    EXPECT_EQ(ws->EmpresaSelecionada(), 1.0);
    // Without the multi-CT-e integration the show hides its tab.
    EXPECT_TRUE(ws->tsMultiCte->TabVisible());
    host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = NULL WHERE CODIGO_EMPRESA = 1"));
    ws->FormShow();
    EXPECT_FALSE(ws->tsMultiCte->TabVisible());
    EXPECT_EQ(ws->pgPrincipal->ActivePage(), ws->tsNotasEntrada);
}

// The emitter search: the suppliers in the multi-select dialog, the first chosen code becomes the
// content and names the emitter; Enter in the content searches.
TEST_F(Workspace, TheEmitterSearchFillsTheContentAndEnterSearches)
{
    notaGravada(1, "A", 101);
    notaGravada(2, "A", 102);
    cria();
    ws->FormShow();
    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::CodigoEmitente);
    ws->ComboCampoCloseUp();
    ScopedModal modal;
    modal->expect([&](TForm *) {
        TF_PesquisaGlobal5Report *p = F_PesquisaGlobal5Report;
        EXPECT_TRUE(p->pnlMultiplasSelecao->isVisibleTo(p));
        EXPECT_EQ(p->cxGrid1DBTableView1->Columns[0].FieldName, QStringLiteral("SEL"));
        // Suppliers 10 and 12 ticked: the first in the list's order is taken.
        for (const int codigo : {12, 10}) {
            EXPECT_TRUE(p->Query->Locate(QStringLiteral("Código"), codigo));
            p->cxGrid1DBTableView1->ToggleCheck(p->cxGrid1DBTableView1->currentIndex().row(), 0);
        }
        p->B_OK->Click();
        return mrOk;
    });
    ws->btnPesquisaEmitenteClick(ws->btnPesquisaEmitente);
    EXPECT_EQ(ws->Word_Search->text(), QStringLiteral("10"));
    EXPECT_EQ(ws->lbEmitente->text(), QStringLiteral("Fornecedor Sul"));

    ws->ComboCampo->SetItemIndex(pesquisa_nota_entrada::Documento);
    ws->ComboCampoCloseUp();
    ws->Word_Search->setText(QStringLiteral("102"));
    // The key as the form hands it over: the keyboard's Enter.
    EXPECT_TRUE(ws->dispatchKey(ws->Word_Search, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    EXPECT_EQ(listadas(), QStringLiteral("102"));
}

// One note asked by CHAVE whatever its day, the key search over every period, and the period
// again: the blocks switched for each open, the parameters of a block switched off still set as
// always.
TEST_F(Workspace, TheListTakesOneNoteByKeyOrThePeriodAndItsParametersStay)
{
    notaGravada(1, "A", 11);
    notaGravada(2, "A", 22, 400);
    notaGravada(3, "A", 33, 400, chaveValida().toLatin1().constData());
    cria();
    ws->FormShow();
    EXPECT_EQ(listadas(), QStringLiteral("11"));
    TQuery *q = nota();
    q->Close();
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(2);
    q->Open();
    EXPECT_EQ(listadas(), QStringLiteral("22"));
    q->Close();
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    q->Open();
    EXPECT_EQ(listadas(), QStringLiteral("11"));
    pesquisa(pesquisa_nota_entrada::ChaveAcesso, QStringLiteral("="), chaveValida());
    EXPECT_EQ(listadas(), QStringLiteral("33"));
    // Reopened as the document manager's return reopens it, then the key's criterion over a
    // period set by hand: the note of 400 days ago is out of the last 100 days, in the last 500.
    q->Close();
    q->Open();
    EXPECT_EQ(listadas(), QStringLiteral("33"));
    const QDate hoje = DataHoraServidor().date();
    for (const auto &[dias, esperadas] : {std::pair{100, ""}, std::pair{500, "33"}}) {
        q->Close();
        q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(0);
        q->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateTime(hoje.addDays(-dias), QTime(0, 0)));
        q->Open();
        EXPECT_EQ(listadas(), QString::fromLatin1(esperadas)) << dias;
    }
}

// The list reads the grid's columns and each note's record when asked for: every field of a
// listed note holds what the whole record's list gives for it.
TEST_F(Workspace, AListedNoteHoldsItsWholeRecord)
{
    notaGravada(1, "A", 11, 1, chaveValida().toLatin1().constData());
    notaGravada(2, "D", 22, 2);
    cria();
    ws->FormShow();
    TQuery *q = nota();
    QVariantMap binds;
    for (int i = 0; i < q->Params.Count(); ++i)
        binds.insert(q->Params.Items(i)->Name(), q->Params.Items(i)->Value());
    QString inteira = nota_entrada_sql::lista();
    inteira = AtivaBlocosTexto(inteira, {QStringLiteral("CHAVE")}, false);
    const db::ExecResult r = host(inteira, binds);
    ASSERT_EQ(int(r.result.rows.size()), q->RecordCount());
    int linha = 0;
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        QSet<QString> vistos;
        for (size_t c = 0; c < r.result.columns.size(); ++c) {
            const QString nome = r.result.columns[c].name.toUpper();
            if (vistos.contains(nome))
                continue;  // a repeated name is another field ("_1")
            vistos.insert(nome);
            TField *campo = q->FindField(nome);
            ASSERT_NE(campo, nullptr) << qPrintable(nome);
            const QVariant esperado = r.result.rows[size_t(linha)][c];
            EXPECT_EQ(campo->IsNull(), esperado.isNull()) << qPrintable(nome);
            if (!esperado.isNull())
                EXPECT_EQ(TextoDoValor(campo->Value()), TextoDoValor(esperado)) << qPrintable(nome);
        }
    }
}

// The list as "&Localiza" opens it, asked of the server itself (EXPLAIN) and planned as on large
// tables: the company's notes of the period are reached through the index of company, entry date
// and key, never by reading the notes whole, and a note's rural property by its key.
TEST_F(Workspace, TheListReachesTheNotesOfThePeriodThroughTheirIndex)
{
    cria();
    ws->FormShow();
    ws->btnLocalizaClick(ws->btnLocaliza);
    TQuery *q = nota();
    db::ParamList parametros;
    for (int i = 0; i < q->Params.Count(); ++i)
        parametros.push_back(db::Param{q->Params.Items(i)->Name(), q->Params.Items(i)->boundValue()});
    const QStringList plano = dynamic_cast<oracle::Session &>(database.host().connection()).queryPlan(q->SQL.Text(), parametros);
    const QString texto = plano.join(QLatin1Char('\n'));
    const QStringList inteiras = planReadsWhole(plano);
    EXPECT_FALSE(inteiras.contains(QStringLiteral("n")) || inteiras.contains(QStringLiteral("nota_entrada"))) << qPrintable(texto);
    // A note's rural property is reached by its key, never by reading the properties (or the
    // view built over them) whole.
    const auto leTodasAsPropriedades = [](const QStringList &inteirasDoPlano) {
        return inteirasDoPlano.contains(QStringLiteral("pr")) || inteirasDoPlano.contains(QStringLiteral("p"))
               || inteirasDoPlano.contains(QStringLiteral("propriedade_rural")) || inteirasDoPlano.contains(QStringLiteral("v_propriedade_rural"));
    };
    EXPECT_FALSE(leTodasAsPropriedades(inteiras)) << qPrintable(texto);
    static const QRegularExpression construida(QStringLiteral("MATERIALIZE.*PROPRIEDADE"), QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(construida.match(texto).hasMatch()) << qPrintable(texto);
    // SQLite: "SEARCH N USING INDEX IX_NOTA_ENTRADA_EMPRESA_DATA (CODIGO_EMPRESA=? AND DATA_ENTRADA>? ...)";
    // PostgreSQL: "Index Scan [Backward] using ix_nota_entrada_empresa_data on nota_entrada n" (or its bitmap).
    static const QRegularExpression indice(QStringLiteral("(SEARCH N USING (COVERING )?INDEX IX_NOTA_ENTRADA_EMPRESA_DATA \\(CODIGO_EMPRESA=\\? AND "
                                                          "DATA_ENTRADA>)|(ix_nota_entrada_empresa_data)"),
                                           QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(indice.match(texto).hasMatch()) << qPrintable(texto);
    // The chosen company's list comes in the index's order: the embedded server sorts nothing.
    // (PostgreSQL orders a day's notes by key on its own, by its estimate of the rows.)
    for (const QString &passo : planSorts(plano))
        EXPECT_FALSE(passo.contains(QLatin1String("TEMP B-TREE"))) << qPrintable(texto);
    // The rest of a note's record, read per note asked for, by its key.
    const QStringList registro = dynamic_cast<oracle::Session &>(database.host().connection())
                                     .queryPlan(q->RecordSQL.Text(), {db::Param{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0}});
    const QStringList lidas = planReadsWhole(registro);
    EXPECT_FALSE(lidas.contains(QStringLiteral("n")) || lidas.contains(QStringLiteral("nota_entrada"))) << qPrintable(registro.join(QLatin1Char('\n')));
    EXPECT_FALSE(leTodasAsPropriedades(lidas)) << qPrintable(registro.join(QLatin1Char('\n')));
    EXPECT_FALSE(construida.match(registro.join(QLatin1Char('\n'))).hasMatch()) << qPrintable(registro.join(QLatin1Char('\n')));
}

}  // namespace
