// The receivable titles list: the state boxes, the field and operator search, who sees which
// titles, the row colours, the listing and the CSV export.
#include "ListagemFixture.h"
#include "TituloReceberFixture.h"
#include "print/PageDocument.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

using ListaReceber = TituloReceberFixture;

TEST_F(ListaReceber, ShowsOpenTitlesNotYetDueOfThePermittedCompaniesUnderTheWaitCursor)
{
    cenario();
    TF_Titulo_Receber_Novo *l = lista();
    bool esperaNaBusca = false;
    const auto antes = l->Q_Titulo_Receber->BeforeOpen;
    l->Q_Titulo_Receber->BeforeOpen = [&, antes](TDataSet *ds) {
        const QCursor *c = QApplication::overrideCursor();
        esperaNaBusca = c && c->shape() == Qt::WaitCursor;
        antes(ds);
    };
    l->Show();
    EXPECT_TRUE(esperaNaBusca);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(l->Caption(), QStringLiteral("Títulos a Receber"));
    EXPECT_EQ(l->DBLookupComboBox1->Text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(l->ComboBox1->Text(), QStringLiteral("Numero Titulo"));
    EXPECT_EQ(l->ComboBox2->Text(), QStringLiteral("Contendo"));
    EXPECT_EQ(l->DBGrid1->Columns[15].Title, QStringLiteral("Empenho"));
    EXPECT_EQ(chaves(l->Q_Titulo_Receber), (QList<int>{1, 2, 6, 9}));
    // What the slip dialog reads of the list's row.
    EXPECT_FALSE(l->Q_Titulo_Receber->FieldByName("DATA_VENCIMENTO_ORIGINAL")->IsNull());
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), QStringLiteral("Aprovado"));
}

// Shown as the receivables menu shows it, modally, the list closes with Esc from its grid.
TEST_F(ListaReceber, EscClosesTheList)
{
    cenario();
    TF_Titulo_Receber_Novo *l = lista();
    modal->expect([&](TForm *f) {
        f->SetActiveControl(l->DBGrid1);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(l->DBGrid1, &e);
        return f->isVisible() ? mrAbort : mrNone;
    });
    EXPECT_EQ(l->ShowModal(), mrCancel);
}

TEST_F(ListaReceber, StateBoxesChooseTheTitlesAndOneAlwaysStaysTicked)
{
    cenario();
    TF_Titulo_Receber_Novo *l = lista();
    l->Show();
    struct Caso {
        bool abertos, liquidados, vencidos;
        QList<int> esperado;
    } casos[] = {
        {true, false, false, {1, 2, 6, 9}}, {true, true, false, {1, 2, 4, 5, 6, 9}}, {true, false, true, {1, 2, 3, 6, 9}},
        {false, true, false, {4, 5}},       {false, true, true, {3, 5}},             {false, false, true, {3}},
        {true, true, true, {1, 2, 3, 4, 5, 6, 9}},
    };
    for (const Caso &c : casos) {
        l->CheckBox1->SetChecked(c.abertos);
        l->CheckBox2->SetChecked(c.liquidados);
        l->CheckBox3->SetChecked(c.vencidos);
        l->B_Pesquisa->Click();
        EXPECT_EQ(chaves(l->Q_Titulo_Receber), c.esperado) << c.abertos << c.liquidados << c.vencidos;
    }
    // Unticking the last box: "Abertos" gives way to "Liquidados", any other to "Abertos".
    l->CheckBox2->SetChecked(false);
    l->CheckBox3->SetChecked(false);
    l->CheckBox1->click();
    EXPECT_FALSE(l->CheckBox1->Checked());
    EXPECT_TRUE(l->CheckBox2->Checked());
    l->CheckBox2->click();
    EXPECT_TRUE(l->CheckBox1->Checked());
    EXPECT_FALSE(l->CheckBox2->Checked());
}

TEST_F(ListaReceber, FieldOperatorAndCaseMakeTheSearch)
{
    cenario();
    titulo(100);
    titulo(150);
    TF_Titulo_Receber_Novo *l = lista();
    l->Show();
    l->CheckBox2->SetChecked(true);
    l->CheckBox3->SetChecked(true);
    // "Chave" compares only: "<" 100 lists the keys below 100.
    EXPECT_EQ(busca(1, "<", "100"), (QList<int>{1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(l->ComboBox2->Items(), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    // "Favorecido", "Iniciado", upper case, a leading blank: the pattern "CARNES%".
    EXPECT_EQ(busca(4, "Iniciado", " carnes"), (QList<int>{1, 3, 4, 5, 6, 9, 100, 150}));
    EXPECT_EQ(l->Q_Titulo_Receber->ParamByName("FAVORECIDO")->Value().toString(), QStringLiteral("CARNES%"));
    EXPECT_EQ(l->ComboBox2->Items().size(), 9);
    EXPECT_EQ(busca(0, "Contendo", "ab"), (QList<int>{1}));  // "AB": "ab-5" does not match
    l->RadioIdentico->SetChecked(true);
    EXPECT_EQ(busca(0, "Iniciado", "ab"), (QList<int>{5}));
    l->RadioMinuscula->SetChecked(true);
    EXPECT_EQ(busca(0, "Finalizado", "B-5"), (QList<int>{5}));
    l->RadioMaiuscula->SetChecked(true);
    EXPECT_EQ(busca(11, ">=", "150"), (QList<int>{1, 4}));
    EXPECT_EQ(busca(15, "=", "21"), (QList<int>{2}));
    // The company box reopens with the operator the last search wrote.
    l->DBLookupComboBox1->SetKeyValue(2);
    l->DBLookupComboBox1->OnCloseUp(l->DBLookupComboBox1, l->DBLookupComboBox1->currentIndex());
    EXPECT_EQ(chaves(l->Q_Titulo_Receber), QList<int>{});
    l->DBLookupComboBox1->SetKeyValue(0);
    // "Borderô" takes a text that is no number as 0; "Valor" refuses it.
    EXPECT_EQ(busca(14, "=", "abc"), QList<int>{});
    // A value or a date that is none is refused in the words a date or number edit uses.
    const struct {
        int campo;
        const char *texto, *mensagem;
    } recusas[] = {
        {11, "abc", "'ABC' não é um valor numérico válido"},
        {7, "31/02/2026", "'31/02/2026' não é uma data válida"},
        {10, "ontem", "'ONTEM' não é uma data válida"},
    };
    for (const auto &r : recusas) {
        try {
            busca(r.campo, QStringLiteral("="), QString::fromUtf8(r.texto));
            ADD_FAILURE() << r.texto << " was searched";
        } catch (const Exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(r.mensagem));
        }
    }
}

TEST_F(ListaReceber, AUserWithoutTheRightSeesOnlyHisOwnTitles)
{
    cenario();
    for (const char *direito : {"UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 0", "DELETE FROM NOVRA_RH.FUNCIONARIO"}) {
        host(QString::fromLatin1(direito));
        delete F_Titulo_Receber_Novo;
        F_Titulo_Receber_Novo = nullptr;
        TF_Titulo_Receber_Novo *l = lista();
        l->Show();
        EXPECT_EQ(chaves(l->Q_Titulo_Receber), (QList<int>{1, 2, 6})) << direito;
    }
}

TEST_F(ListaReceber, RowsAreColouredByTheWorkstationDay)
{
    titulo(1, {{"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}});
    titulo(2, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 1"}});
    titulo(3, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE)"}});
    TF_Titulo_Receber_Novo *l = lista();
    l->Show();
    l->CheckBox2->SetChecked(true);
    l->CheckBox3->SetChecked(true);
    l->B_Pesquisa->Click();
    TQuery *q = l->Q_Titulo_Receber;
    auto cor = [&](int chave) {
        EXPECT_TRUE(q->Locate("CHAVE", chave));
        return l->CorTextoTitulo(q, q->currentRow());
    };
    EXPECT_EQ(cor(1), QColor(Qt::black));
    EXPECT_EQ(cor(2), clr::clRed);
    EXPECT_EQ(cor(3), QColor(Qt::blue));
    hoje = hoje.addDays(1);
    EXPECT_EQ(cor(3), clr::clRed);
}

// The expected file is written here from the export's header and field order (dates in the
// short format, amounts with a point, the title's received amount), not from the code's output;
// the name holding a comma and quotes is the quoted cell.
TEST_F(ListaReceber, ExportWritesTheTitlesAsAnsiCsv)
{
    cenario();
    TF_Titulo_Receber_Novo *l = lista();
    l->Show();
    l->CheckBox2->SetChecked(true);
    l->B_Pesquisa->Click();
    l->ComboBox1->SetItemIndex(1);
    l->ComboBox1Change();
    l->ComboBox2->SetItemIndex(l->ComboBox2->findText("<"));
    l->Word_Search->SetText("5");
    l->B_Pesquisa->Click();  // open or settled and not yet due: 1, 2 and 4
    ASSERT_EQ(chaves(l->Q_Titulo_Receber), (QList<int>{1, 2, 4}));
    l->Q_Titulo_Receber->Locate("CHAVE", 2);

    QTemporaryDir dir;
    const QString base = dir.filePath("report");
    dialogs->expect(IDOK, base);
    l->b_exportar->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo gerado !"));
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("CHAVE")->AsInteger(), 2);  // the row stays
    QFile f(base + ".csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString d = QDate::currentDate().toString("dd/MM/yyyy"), v = QDate::currentDate().addDays(10).toString("dd/MM/yyyy");
    QStringList linhas{
        "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,Vencimento Original ,Valor ,Data Baixa ,"
        "Valor Baixa ,Tipo Baixa, Espécie Cobrança ",
    };
    auto linha = [&](QStringList antes, const QString &valor, const QString &baixa, const QString &recebido, const QString &tipo,
                     const QString &especie) { return antes.join(',') + ',' + valor + ',' + baixa + ',' + recebido + ',' + tipo + ", " + especie; };
    QMap<int, QString> porChave;
    porChave[1] = linha({"1", "1", "DUP", "XAB-1", "CARNES BOI LTDA", "20", "500", d, v, v}, "150.00", "", "0.00", "", "");
    porChave[2] = linha({"1", "2", "DUP", "CD-2", "\"Açougue Sul, Filial \"\"Centro\"\"\"", "21", "500", d, v, v}, "80.00", "", "0.00", "",
                        "Cobrança Bancária");
    porChave[4] = linha({"1", "4", "DUP", "T4", "CARNES BOI LTDA", "20", "500", d, v, v}, "300.00", d, "300.50", "2", "");
    // In the query's order.
    l->Q_Titulo_Receber->First();
    while (!l->Q_Titulo_Receber->Eof()) {
        linhas << porChave.value(l->Q_Titulo_Receber->FieldByName("CHAVE")->AsInteger());
        l->Q_Titulo_Receber->Next();
    }
    QByteArray esperado;
    for (const QString &t : linhas) {
        for (const QChar c : t)
            esperado.append(char(c.unicode()));  // every character of the file is in Latin-1
        esperado.append("\r\n");
    }
    EXPECT_EQ(bytes, esperado);
    EXPECT_TRUE(bytes.contains("Esp\xe9" "cie"));

    // A name already ending in .csv gets a second one; cancelling writes nothing and says nothing.
    dialogs->expect(IDOK, base + ".csv");
    l->b_exportar->Click();
    EXPECT_TRUE(QFile::exists(base + ".csv.csv"));
    const size_t caixas = dialogs->shown.size();
    dialogs->expect(IDCANCEL);
    l->b_exportar->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas + 1);  // only the file question
    // An empty name and an empty list are refused.
    dialogs->expect(IDOK, QString());
    EXPECT_THROW(l->b_exportar->Click(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"));
    l->Word_Search->SetText("0");
    l->B_Pesquisa->Click();
    ASSERT_TRUE(l->Q_Titulo_Receber->IsEmpty());
    dialogs->expect(IDOK, dir.filePath("vazio"));
    EXPECT_THROW(l->b_exportar->Click(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há dados para serem gerados !"));
    EXPECT_FALSE(QFile::exists(dir.filePath("vazio.csv")));
}

TEST_F(ListaReceber, ListingShowsTheBoxesCompanyUserAndTotals)
{
    cenario();
    TF_Titulo_Receber_Novo *l = lista();
    l->Show();
    const prn::Document &doc = imprimeListagem(*modal, l->B_Print, l->ppRelatorio);
    ASSERT_EQ(doc.pageCount(), 1);
    const QString texto = prn::pageText(doc.pages[0]);
    for (const char *esperado : {"Listagem de Títulos a Receber", "Empresa:", "<Todas>", "Abertos", "Liquidados", "Vencidos", "Emp.", "Chave",
                                 "Esp.", "Número", "Favorecido", "Emissão", "Vencimento", "Vr. Original", "Vr. Atualizado", "Vr. Recebido",
                                 "Total", "NOVRA - Sistemas Corporativos", "FATURISTA", "XAB-1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The totals of the four open titles not yet due: 150 + 80 + 100 + 100 each time.
    EXPECT_TRUE(texto.contains(QStringLiteral("430,00"))) << texto.toStdString();
    EXPECT_EQ(l->ckAbertos->Caption, QStringLiteral("X"));
    EXPECT_TRUE(l->ckLiquidados->Caption.isEmpty());
    EXPECT_TRUE(l->Q_Titulo_Receber->Active());
}

}  // namespace
