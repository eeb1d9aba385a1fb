// The received documents of the workspace's XML tab: the list of one company's documents without
// an incoming note, how each row is drawn, ticks of one species, the recipient manifest of the
// ticked keys with the answers the server's history gives, and the manifest history. The same
// cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "incoming/U_HistoricoManifesto.h"
#include "incoming/U_Notas_Destinadas_Mde.h"
#include "oracle/Registry.h"
#include "routines/PkgMde.h"
#include "vcl/GridHint.h"
#include "vcl/cxGridBanded.h"

#include <QApplication>
#include <QProgressBar>

namespace {

const QString kVermelho = QColor(255, 0, 0).name(), kVerde = QColor(0, 128, 0).name(), kAzul = QColor(0, 0, 255).name(),
              kPreto = QColor(0, 0, 0).name();

QString chave(int n)
{
    return QStringLiteral("352612112223330001815500100000%1").arg(n, 14, 10, QLatin1Char('0'));
}

class DocumentosRecebidos : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        insereLinha(QStringLiteral("NOVRA_NFE.PARAMETROS"), {{"CODIGO_EMPRESA", 1},
                                                            {"XML_HOST", QStringLiteral("127.0.0.1")},
                                                            {"XML_PORTA", 1},
                                                            {"XML_GRUPO", QStringLiteral("Grupo")},
                                                            {"XML_USUARIO", QStringLiteral("recebimento")},
                                                            {"XML_SENHA", QStringLiteral("s")},
                                                            {"EDOC_DELIMITADOR", QStringLiteral("|")},
                                                            {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
        cria();
        ws->FormShow();
        ws->cxDataInicial->setText(QStringLiteral("02/12/2026"));
        ws->cxDataFinal->setText(QStringLiteral("31/12/2026"));
    }
    void TearDown() override
    {
        pkg_mde::falhaComunicacao = nullptr;
        NotaEntradaWorkspaceFixture::TearDown();
    }
    // A received document of a company, issued on a day of December 2026.
    void recebido(int id, int n, const char *tipo = "NFE", const char *situacao = "AUTORIZADA", int empresa = 1, int dia = 10, int xmlInvalido = 0,
                  const char *ciencia = "N", const char *xml = "N")
    {
        insereLinha(QStringLiteral("NOVRA_FIS.MDE_CONSULTARETORNO"),
                    {{"ID_MDE_CONSULTARETORNO", id}, {"CODIGO_EMPRESA", empresa}, {"CHAVE_ACESSO", chave(n)}, {"SITUACAO", QString::fromLatin1(situacao)},
                     {"TIPO", QString::fromLatin1(tipo)}, {"ARQUIVO_XML_INVALIDO", xmlInvalido}, {"SERIE", QStringLiteral("1")}, {"NNF", n},
                     {"CNPJ_EMITENTE", QStringLiteral("11222333000181")}, {"NOME_EMITENTE", QStringLiteral("Fornecedor Sul")}, {"VALOR_TOTAL", 100.0 + n},
                     {"DHEMI", QDateTime(QDate(2026, 12, dia), QTime(9, 30))}, {"XML_DOWNLOAD", QString::fromLatin1(xml)},
                     {"CIENCIAOPERACAO_CONFIRMADA", QString::fromLatin1(ciencia)}});
    }
    void historico(int id, int n, const char *evento)
    {
        insereLinha(QStringLiteral("NOVRA_NFE.HISTORICO_MANIFESTO"), {{"ID_HISTORICO_MANIFESTO", id},
                                                                     {"CHAVE_ACESSO", chave(n)},
                                                                     {"EVENTO", QString::fromLatin1(evento)},
                                                                     {"DATA_EVENTO", QDateTime(QDate(2026, 12, 11), QTime(8, id % 60))},
                                                                     {"USUARIO", QStringLiteral("FATURISTA")}});
    }
    TQuery *xml() { return ws->Q_ImportaXML; }
    void lista() { ws->pgPrincipal->SetActivePage(ws->tsImportacaoXML), ws->btnLocalizaClick(ws->btnLocaliza); }
    QString valor(int r, const char *campo) { return xml()->rowValue(r, xml()->FieldByName(QString::fromLatin1(campo))->Index()).toString(); }
    QStringList coluna(const char *campo)
    {
        QStringList out;
        for (int r = 0; r < xml()->rowCount(); ++r)
            out << valor(r, campo);
        return out;
    }
    // The view row of a key.
    int linha(int n)
    {
        TcxGridDBTableView *v = ws->view_ImportacaoXml;
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (valor(v->ViewRowRecord(r), "CHAVE") == chave(n))
                return r;
        return -1;
    }
    void marca(int n) { ws->view_ImportacaoXml->ToggleCheck(linha(n), 0); }
    QStringList log() const
    {
        QStringList out;
        for (int i = 0; i < ws->redtResultado->LineCount(); ++i)
            out << ws->redtResultado->LineColor(i).name() + QLatin1Char(':') + ws->redtResultado->Lines().at(i);
        return out;
    }
    // The manifest sent with an event item and a justification typed in the dialog.
    void envia(int item, const QString &justificativa = QString(), QStringList *chaves = nullptr, bool *listaHabilitada = nullptr,
               QStringList *eventos = nullptr)
    {
        ScopedModal modal;
        modal->expect([=](TForm *form) {
            auto *d = dynamic_cast<TF_Notas_Destinadas_Mde *>(form);
            EXPECT_NE(d, nullptr);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->Caption(), QStringLiteral("Manifestação do Destinatário"));
            if (chaves)
                *chaves = d->Memo1->Lines();
            if (listaHabilitada)
                *listaHabilitada = d->ComboBox1->isEnabled();
            if (eventos)
                *eventos = d->ComboBox1->Items();
            if (d->ComboBox1->isEnabled())
                d->ComboBox1->SetItemIndex(item);
            d->Memo2->SetText(justificativa);
            return mrOk;
        });
        ws->b_mde->Click();
        EXPECT_EQ(modal->pending(), 0);
    }
    QVariant ultimo(int n, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = "
                                         "(SELECT MAX(ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :C)")
                                  .arg(QLatin1String(coluna)),
                          {{"C", chave(n)}});
    }
};

// Each legend colour from its rule; any situation but AUTORIZADA struck out in black.
TEST(DocumentosRecebidosAparencia, EachRuleGivesItsLegendColour)
{
    const QColor pendente(255, 0, 0), confirmado(0, 128, 0), preto(0, 0, 0), azul(0, 0, 255), fucsia(255, 0, 255);
    const struct {
        const char *situacao, *mde, *xml, *evento, *ciencia;
        QColor cor;
        bool riscada;
    } casos[] = {
        {"AUTORIZADA", "Não", "Não", "", "N", pendente, false},
        {"Autorizada", "Sim", "Não", "2", "S", fucsia, false},
        {"AUTORIZADA", "Sim", "Não", "CC", "S", fucsia, false},
        {"AUTORIZADA", "Sim/Confirmado", "Não", "1", "S", confirmado, false},
        {"AUTORIZADA", "Sim", "Não", "3", "S", preto, false},
        {"AUTORIZADA", "Sim", "Não", "OR", "S", preto, false},
        {"AUTORIZADA", "Sim", "Sim", "2", "S", azul, false},
        {"AUTORIZADA", "Sim/Confirmado", "Sim", "1", "S", azul, false},
        {"AUTORIZADA", "Sim", "Não", "2", "N", pendente, false},
        {"AUTORIZADA", "Sim/Confirmado", "Sim", "1", "N", pendente, false},
        // 'CO' shows "Sim": the confirmed rule is not its own.
        {"AUTORIZADA", "Sim", "Não", "CO", "S", preto, false},
        {"CANCELADA", "Sim/Confirmado", "Não", "1", "S", preto, true},
        {"CANCELADA", "Não", "Não", "", "N", preto, true},
    };
    for (const auto &c : casos) {
        const documentos_recebidos::Aparencia a = documentos_recebidos::aparencia(QString::fromUtf8(c.situacao), QString::fromUtf8(c.mde),
                                                                                  QString::fromUtf8(c.xml), QStringLiteral("Não"),
                                                                                  QString::fromLatin1(c.evento), QString::fromLatin1(c.ciencia));
        EXPECT_EQ(a.cor.name(), c.cor.name()) << c.situacao << " " << c.mde << " " << c.evento;
        EXPECT_EQ(a.riscada, c.riscada) << c.situacao;
    }
}

// The company's documents of the period without a note, newest row first, with their manifest,
// download and multi-CT-e columns; a key is found in any period.
TEST_F(DocumentosRecebidos, TheListShowsTheCompanysDocumentsWithoutANote)
{
    recebido(1, 1);
    recebido(2, 2, "NFE", "AUTORIZADA", 1, 12, 0, "S", "S");
    recebido(3, 3, "CTE");
    recebido(4, 4, "NFE", "AUTORIZADA", 2);   // another company's
    recebido(5, 5, "NFE", "AUTORIZADA", 1, 1);  // issued before the period
    recebido(6, 6, "NFE", "CANCELADA");
    notaGravada(90, "A", 9006, 1, chave(6).toLatin1().constData());  // has its note already
    historico(1, 2, "2");
    historico(2, 2, "1");
    historico(3, 3, "CO");
    insereLinha(QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"), {{"ID_ITEM_MULTICTE", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", chave(3)}});
    lista();
    ASSERT_TRUE(xml()->Active());
    EXPECT_EQ(coluna("CHAVE"), (QStringList{chave(3), chave(2), chave(1)}));
    EXPECT_EQ(coluna("ESPECIE"), (QStringList{"CTE", "NFE", "NFE"}));
    EXPECT_EQ(coluna("MDE"), (QStringList{"Sim", "Sim/Confirmado", "Não"}));
    EXPECT_EQ(coluna("MDEDESCRICAO"), (QStringList{"Confirmação da Operação", "Confirmação da Operação", ""}));
    EXPECT_EQ(coluna("XML"), (QStringList{"Não", "Sim", "Não"}));
    EXPECT_EQ(coluna("MULTICTE"), (QStringList{"Sim", "Não", "Não"}));
    EXPECT_EQ(coluna("CODIGO_CLIENTE_FORNECEDOR"), (QStringList{"10", "10", "10"}));
    EXPECT_EQ(coluna("Check"), (QStringList{"0", "0", "0"}));
    // Drawn by the rules: the downloaded one blue, the pending one red.
    QColor cor;
    bool riscada = true;
    ws->view_ImportacaoXmlCustomDrawCell(xml(), 1, cor, riscada);
    EXPECT_EQ(cor.name(), kAzul);
    EXPECT_FALSE(riscada);
    ws->view_ImportacaoXmlCustomDrawCell(xml(), 2, cor, riscada);
    EXPECT_EQ(cor.name(), kVermelho);
    // By key: found whatever its emission day.
    ws->ComboCampo->SetItemIndex(1);
    ws->Word_Search->setText(chave(5));
    ws->btnLocalizaClick(ws->btnLocaliza);
    EXPECT_EQ(coluna("CHAVE"), QStringList{chave(5)});
}

// The grid's three bands over their columns, and the history hint over the "MDe" cells that
// open the history (a manifested document's) and nowhere else.
TEST_F(DocumentosRecebidos, BandsAndTheHistoryHint)
{
    recebido(1, 1);  // never manifested
    recebido(2, 2);
    recebido(3, 3);
    historico(1, 2, "2");
    historico(2, 3, "1");
    lista();
    TcxGridDBBandedTableView *v = ws->view_ImportacaoXml;
    ASSERT_EQ(v->Bands.size(), 3u);
    EXPECT_EQ(v->Bands[0].Caption, QString());
    EXPECT_EQ(v->Bands[1].Caption, QStringLiteral("Emitente"));
    EXPECT_EQ(v->Bands[2].Caption, QString());
    std::vector<QStringList> titulos(3);
    for (int c : v->ColumnsInBandOrder(true))
        titulos[size_t(v->Position(c).BandIndex)] << v->Columns[size_t(c)].Caption;
    EXPECT_EQ(titulos[0], (QStringList{"", "Emissão", "Chave", "Esp.", "Série", "Documento", "Situação", "Valor Total"}));
    EXPECT_EQ(titulos[1], (QStringList{"CNPJ / CPF", "Nome Emitente", "MDe"}));
    EXPECT_EQ(titulos[2], (QStringList{"XML", "Multi Cte"}));

    const QString dica = QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação");
    const int colunaMde = v->ColumnIndex(QStringLiteral("MDEDESCRICAO"));
    ASSERT_EQ(v->ViewRowCount(), 3);
    for (int r = 0; r < v->ViewRowCount(); ++r)
        for (int c = 0; c < int(v->Columns.size()); ++c) {
            const bool manifestada = valor(v->ViewRowRecord(r), "CHAVE") != chave(1);
            EXPECT_EQ(ws->hint_ImportacaoXml->HintText(r, c), c == colunaMde && manifestada ? dica : QString()) << "row " << r << " column " << c;
        }
    // The mouse over the cells: the hint over a manifested row's MDe cell, none beside it.
    v->resize(1600, 400);
    QApplication::processEvents();
    auto centro = [&](int linha, int coluna) { return v->visualRect(v->model()->index(linha, coluna)).center(); };
    ws->hint_ImportacaoXml->MouseMove(centro(linha(2), colunaMde));
    EXPECT_EQ(ws->hint_ImportacaoXml->Shown(), dica);
    ws->hint_ImportacaoXml->MouseMove(centro(linha(1), colunaMde));
    EXPECT_TRUE(ws->hint_ImportacaoXml->Shown().isEmpty());
    ws->hint_ImportacaoXml->MouseMove(centro(linha(3), colunaMde - 1));
    EXPECT_TRUE(ws->hint_ImportacaoXml->Shown().isEmpty());
}

// A CT-e ticked among NF-e is unticked with the message; no tick, 51 ticks are refused, 50 open
// the dialog; the event list by species.
TEST_F(DocumentosRecebidos, TicksAndTheLimitsOfTheManifest)
{
    for (int i = 1; i <= 51; ++i)
        recebido(i, i);
    recebido(60, 60, "CTE");
    lista();
    ws->b_mde->Click();
    EXPECT_EQ(log(), QStringList{kVermelho + QStringLiteral(":Nenhuma nota foi selecionada para Manifestar!")});
    marca(1);
    marca(60);
    EXPECT_EQ(log().last(), kVermelho + QStringLiteral(":Não é permitido selecionar NF-e e CTe simultaneamente!"));
    EXPECT_EQ(ws->QuantidadeXMLSelecionados(), 1);
    ws->MarcaTodosXML(0);
    for (int i = 1; i <= 51; ++i)
        marca(i);
    ASSERT_EQ(ws->QuantidadeXMLSelecionados(), 51);
    {
        ScopedModal modal;  // no dialog is shown
        ws->b_mde->Click();
        EXPECT_TRUE(modal->shown.isEmpty());
    }
    EXPECT_EQ(log(), QStringList{kVermelho + QStringLiteral(":Selecione no mímino 1 chave e no máximo 50 chaves.")});
    marca(51);
    QStringList chaves, eventos;
    bool habilitada = false;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *d = dynamic_cast<TF_Notas_Destinadas_Mde *>(form);
            chaves = d->Memo1->Lines();
            eventos = d->ComboBox1->Items();
            habilitada = d->ComboBox1->isEnabled();
            return mrCancel;
        });
        ws->b_mde->Click();
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_EQ(chaves.size(), 50);
    EXPECT_EQ(chaves.first(), chave(50));  // the grid's order: newest row first
    EXPECT_EQ(eventos, (QStringList{"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação", "Operação não realizada"}));
    EXPECT_TRUE(habilitada);
    // A cancelled dialog sends nothing.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO")).toInt(), 0);
    ws->MarcaTodosXML(0);
    marca(60);
    envia(0, QStringLiteral("Serviço não prestado"), &chaves, &habilitada, &eventos);
    EXPECT_FALSE(habilitada);
    EXPECT_EQ(chaves, QStringList{chave(60)});
    // "Desacordo" is recorded as its own event, with the justification.
    EXPECT_EQ(ultimo(60, "EVENTO").toString(), QStringLiteral("X"));
    EXPECT_EQ(ultimo(60, "JUSTIFICATIVA").toString(), QStringLiteral("Serviço não prestado"));
    EXPECT_EQ(log(), (QStringList{kPreto + QStringLiteral(":Conectado no e-Doc (http://127.0.0.1:1). CNPJ: 60701190000104"),
                                  kVerde + QStringLiteral(":Operação executada com sucesso!")}));
}

// The answers of the server's history, line by line; a blank key line is skipped; a confirmation
// goes without the justification typed; the follow-up line after a good acknowledgement only.
TEST_F(DocumentosRecebidos, EachKeysAnswerIsWrittenInItsColour)
{
    recebido(1, 1);
    recebido(2, 2, "NFE", "CANCELADA");
    lista();
    marca(1);
    envia(1, QStringLiteral("não vai"));
    EXPECT_EQ(ultimo(1, "EVENTO").toString(), QStringLiteral("1"));
    EXPECT_TRUE(ultimo(1, "JUSTIFICATIVA").isNull());
    const QString conectado = kPreto + QStringLiteral(":Conectado no e-Doc (http://127.0.0.1:1). CNPJ: 60701190000104");
    EXPECT_EQ(log(), (QStringList{conectado, kPreto + QStringLiteral(":Chave: ") + chave(1), kAzul + QStringLiteral(":Enviando MDe a Sefaz..."),
                                  kVerde + QStringLiteral(":Operação executada com sucesso!")}));
    // The same confirmation again: the package's own rows answer it.
    envia(1);
    EXPECT_EQ(log().last(), kVerde + QStringLiteral(":Essa operação já foi executada!"));
    EXPECT_TRUE(ultimo(1, "WEBSERVICE_RETORNO").toString().contains(QStringLiteral("Duplicidade de evento")));
    // An acknowledgement of the cancelled one is refused, in red, with no follow-up line.
    ws->MarcaTodosXML(0);
    marca(2);
    envia(0);
    EXPECT_EQ(log().last(), kVermelho + QLatin1Char(':') + ultimo(2, "WEBSERVICE_RETORNO").toString());
    EXPECT_TRUE(log().last().contains(QStringLiteral("REJEITADA")));
    // The authority out of reach.
    pkg_mde::falhaComunicacao = [](const QString &) { return QStringLiteral("Timeout na comunicação com a SEFAZ"); };
    ws->MarcaTodosXML(0);
    marca(1);
    envia(2, QStringLiteral("Não reconheço"));
    EXPECT_EQ(log().last(), kVermelho + QStringLiteral(":EXCEPTION: Timeout na comunicação com a SEFAZ"));
    EXPECT_EQ(ultimo(1, "JUSTIFICATIVA").toString(), QStringLiteral("Não reconheço"));
    pkg_mde::falhaComunicacao = nullptr;
    // A good acknowledgement gets the follow-up line; a blank key line writes nothing.
    recebido(3, 3);
    lista();
    marca(3);
    ScopedModal modal;
    modal->expect([](TForm *form) {
        auto *d = dynamic_cast<TF_Notas_Destinadas_Mde *>(form);
        d->Memo1->SetLines({QStringLiteral("  "), chave(3), QString()});
        d->ComboBox1->SetItemIndex(0);
        return mrOk;
    });
    ws->b_mde->Click();
    EXPECT_EQ(log(), (QStringList{conectado, kPreto + QStringLiteral(":Chave: ") + chave(3), kAzul + QStringLiteral(":Enviando MDe a Sefaz..."),
                                  kVerde + QStringLiteral(":Operação executada com sucesso!"),
                                  kAzul + QStringLiteral(":O próximo passo é o Download XML, atualize a pesquisa (F3). Recomendamos aguardar alguns minutos, "
                                                         "porque mesmo após o manifesto, a SEFAZ pode demorar para disponibilizar o XML para Download.")}));
    EXPECT_EQ(ultimo(3, "EVENTO").toString(), QStringLiteral("2"));
}

// Each key goes with its own row's invalid-XML flag; a failure at the third of five keys keeps
// the first two histories, writes none for the rest and restores the cursor.
TEST_F(DocumentosRecebidos, EachKeyIsAUnitOfItsOwn)
{
    recebido(1, 1, "NFE", "AUTORIZADA", 1, 10, 1);  // invalid XML, the first ticked
    for (int i = 2; i <= 5; ++i)
        recebido(i, i);
    lista();
    for (int i = 1; i <= 5; ++i)
        marca(i);
    pkg_mde::falhaComunicacao = [](const QString &c) -> QString {
        if (c == chave(3))
            oracle::raiseApplicationError(20050, QStringLiteral("Falha no envio"));
        return QString();
    };
    QString erro;
    {
        ScopedModal modal;
        modal->expect([](TForm *form) {
            dynamic_cast<TF_Notas_Destinadas_Mde *>(form)->ComboBox1->SetItemIndex(0);
            return mrOk;
        });
        try {
            ws->b_mde->Click();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Falha no envio"))) << erro.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ws->ProgressBar1->isVisible());
    QStringList enviadas;
    for (int i = 1; i <= 5; ++i)
        enviadas << QString::number(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :C"), {{"C", chave(i)}}).toInt());
    // Grid order is newest first: 5, 4, then 3 fails.
    EXPECT_EQ(enviadas, (QStringList{"0", "0", "0", "1", "1"}));
    // The keys are sent under the wait cursor.
    std::vector<int> cursores;
    pkg_mde::falhaComunicacao = [&cursores](const QString &) {
        cursores.push_back(QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        return QString();
    };
    ws->MarcaTodosXML(0);
    marca(1);
    marca(2);  // the last ticked row (grid order) has a valid XML
    envia(0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ARQUIVO_XML_INVALIDO FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE ID_MDE_CONSULTARETORNO = 1")).toInt(), 0);
    EXPECT_EQ(cursores, (std::vector<int>{int(Qt::WaitCursor), int(Qt::WaitCursor)}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The history opened from the received document's button, newest first with its decoded events;
// from the notes tab with "&Sincronizar", which reads the key again.
TEST_F(DocumentosRecebidos, TheHistoryOpensFromBothTabs)
{
    recebido(1, 1);
    historico(1, 1, "2");
    historico(2, 1, "X");
    lista();
    TcxGridDBTableView *v = ws->view_ImportacaoXml;
    const int mde = v->ColumnIndex(QStringLiteral("MDEDESCRICAO"));
    QStringList eventos;
    bool sincroniza = true;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *h = dynamic_cast<TF_HistoricoManifesto *>(form);
            EXPECT_EQ(h->Caption(), QStringLiteral("Histórico de Manifestação do Destinatário"));
            sincroniza = h->B_Grava->isVisibleTo(h);
            for (h->Q_Historico->First(); !h->Q_Historico->Eof(); h->Q_Historico->Next())
                eventos << h->Q_Historico->FieldByName(QStringLiteral("DESCR_EVENTO"))->AsString();
            return mrCancel;
        });
        EXPECT_TRUE(v->ClickButton(linha(1), mde));
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_EQ(eventos, (QStringList{"Desacordo", "Ciência da Operação"}));
    EXPECT_FALSE(sincroniza);

    notaGravada(91, "A", 9100, 1, chave(7).toLatin1().constData());
    historico(3, 7, "CO");
    ws->pgPrincipal->SetActivePage(ws->tsNotasEntrada);
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 91));
    int antes = 0, depois = 0;
    {
        ScopedModal modal;
        modal->expect([&](TForm *form) {
            auto *h = dynamic_cast<TF_HistoricoManifesto *>(form);
            sincroniza = h->B_Grava->isVisibleTo(h);
            EXPECT_EQ(h->B_Grava->Caption(), QStringLiteral("&Sincronizar"));
            EXPECT_EQ(h->chave, chave(7));
            EXPECT_EQ(h->sEspecie, QStringLiteral("NFE"));
            antes = h->Q_Historico->RecordCount();
            historico(4, 7, "2");
            h->B_Grava->Click();
            depois = h->Q_Historico->RecordCount();
            return mrCancel;
        });
        ws->cxEditRepository1ButtonItem1PropertiesButtonClick(ws->view_NotasEntrada);
        EXPECT_EQ(modal->pending(), 0);
    }
    EXPECT_TRUE(sincroniza);
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 2);
}

}  // namespace
