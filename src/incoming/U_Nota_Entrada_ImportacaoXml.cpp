// The "Importação XML" tab's received documents: the list and how each row is drawn, ticks of
// one species only, the recipient manifest of the ticked keys and the manifest history.
#include "incoming/LimitesXmlEntrada.h"
#include "xml/XmlErrorText.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_HistoricoManifesto.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Nota_Entrada_Pesquisa.h"
#include "incoming/U_Notas_Destinadas_Mde.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "xml/XmlDom.h"
#include "vcl/GridHint.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Yields the received documents of one company that have no entry note yet. CADASTRADO can
// therefore be the constant 'Não': a key already in NOTA_ENTRADA is dropped by the NOT EXISTS. The
// join takes only the highest history ID of each key, so a document with three events is not
// listed three times, and the LEFT JOIN keeps those with none. TRUNC lets a document issued at
// 15:30 on the last day of the period still count. The column aliases are read by name all over
// this code, so renaming one breaks its readers.
QString sqlDocumentosRecebidos()
{
    // "Check" stays in quotes because CHECK is a reserved word in Oracle. It starts at 0 in each
    // row and becomes the tick the user sets in the grid.
    return QStringLiteral("SELECT 0 \"Check\", MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SERIE, MDE.NNF, MDE.HANDLE,\n"
                          "       MDE.SITUACAO_NFE SITUACAO, MDE.CNPJ_EMITENTE CNPJ, MDE.NOME_EMITENTE NOMEEMITENTE, MDE.VALOR_TOTAL VALORTOTAL, MDE.DHEMI DTEMISSAO,\n"
                          "       UPPER(NVL(MDE.TIPO_CONSULTA, 'NFE')) ESPECIE, CASE WHEN MDE.XML_DOWNLOAD = 'S' THEN 'Sim' ELSE 'Não' END XML, 'Não' CADASTRADO,\n"
                          "       H.EVENTO, ")
           + SqlDescricaoEventoManifesto(QStringLiteral("H.EVENTO"))
           + QStringLiteral(" MDEDESCRICAO,\n"
                            "       NVL(MDE.ARQUIVO_XML_INVALIDO, 'N') ARQUIVO_XML_INVALIDO,\n"
                            "       NVL(MDE.CIENCIAOPERACAO_CONFIRMADA, 'N') CIENCIAOPERACAO_CONFIRMADA,\n"
                            "       CASE WHEN H.ID_HISTORICO_MANIFESTO IS NULL THEN 'Não' WHEN H.EVENTO = '1' THEN 'Sim/Confirmado' ELSE 'Sim' END MDE,\n"
                            "       ")
           + pesquisa_nota_entrada::colunaImportaXML(pesquisa_nota_entrada::CodigoEmitente)
           + QStringLiteral(" CODIGO_CLIENTE_FORNECEDOR,\n"
                            "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = MDE.CHAVE)\n"
                            "            THEN 'Sim' ELSE 'Não' END MULTICTE\n"
                            "  FROM NOVRA_FIS.MDE_CONSULTARETORNO MDE\n"
                            "  LEFT JOIN NOVRA_NFE.HISTORICO_MANIFESTO H ON H.ID_HISTORICO_MANIFESTO =\n"
                            "       (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO H2 WHERE H2.CHAVE_ACESSO = MDE.CHAVE)\n"
                            " WHERE MDE.CODIGO_EMPRESA = :codigo_empresa\n"
                            "   AND (:ELIMINAR_FILTRO_DATA = 1 OR TRUNC(MDE.DHEMI) BETWEEN :data_inicial AND :data_final)\n"
                            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.CHAVE_ACESSO_NFE = MDE.CHAVE)\n"
                            "   /*FILTRO*/\n"
                            " ORDER BY MDE.ID_MDECONSULTARETORNO DESC");
}

// Takes the row by its number, not from the current record, so loops and drawing callbacks can ask
// about any row.
QString texto(TDataSet *ds, int registro, const char *campo)
{
    return ds->rowValue(registro, ds->FieldByName(QString::fromLatin1(campo))->Index()).toString();
}

// The strings are copies, so the list no longer depends on the dataset once marcadas has returned.
struct ChaveMarcada {
    QString chave, especie, xmlInvalido, ciencia;
};

// The ticked rows in the grid's order.
std::vector<ChaveMarcada> marcadas(TcxGridDBTableView *view, TDataSet *ds)
{
    std::vector<ChaveMarcada> out;
    // ViewRecords yields dataset record numbers in display order. That order matters to
    // b_mdeClick, which takes the species and flags from the last entry. An empty Check converts
    // to 0 and counts as not ticked.
    for (int r : view->ViewRecords())
        if (texto(ds, r, "Check").toInt() == 1)
            out.push_back({texto(ds, r, "CHAVE"), texto(ds, r, "ESPECIE"), texto(ds, r, "ARQUIVO_XML_INVALIDO"), texto(ds, r, "CIENCIAOPERACAO_CONFIRMADA")});
    return out;
}

// Marks the lines that report success.
const QColor kVerde(0, 128, 0);

// The progress bar shown over `passos` steps for the scope of a loop, hidden however it ends.
struct BarraProgresso {
    // Borrowed from the form, which must outlive the loop; nothing here deletes it.
    QProgressBar *barra;
    BarraProgresso(QProgressBar *b, int passos) : barra(b)
    {
        // Loops set the bar to their index, so the last step is passos - 1: for 10 keys the
        // maximum is 9. The max keeps an empty list from giving -1.
        barra->setMaximum(std::max(0, passos - 1));
        barra->setVisible(true);
    }
    // Runs as well when an exception leaves the loop, for instance from ExecSQL, where the
    // explicit setVisible(false) after the loop is never reached.
    ~BarraProgresso() { barra->setVisible(false); }
};

// The package's call for one key: an event sent, or with an empty event the XML asked for.
void executaMde(double empresa, const QString &especie, const QString &chave, const QString &evento, const QString &justificativa, const QString &ciencia,
                const QString &xmlInvalido)
{
    // Parameters are passed by name, so their order in the text is free. Nothing is confirmed
    // here: each caller opens a UnidadeTrabalho before the call and confirms it afterwards.
    auto m = NovaConsulta(QStringLiteral("BEGIN Novra_fis.pkg_mde.pr_executar_mde(pn_cod_empresa => :pn_cod_empresa, pv_tipo_consulta => :pv_tipo_consulta,\n"
                                         "  pv_chave => :pv_chave, pv_manifesto => :pv_manifesto, pv_justificativa => :pv_justificativa,\n"
                                         "  pv_manifesto_terc => :pv_manifesto_terc, pv_xml_invalido_resolve => :pv_xml_invalido_resolve); END;"));
    m->ParamByName(QStringLiteral("pn_cod_empresa"))->SetAsFloat(empresa);
    m->ParamByName(QStringLiteral("pv_tipo_consulta"))->SetAsString(especie);
    m->ParamByName(QStringLiteral("pv_chave"))->SetAsString(chave);
    m->ParamByName(QStringLiteral("pv_manifesto"))->SetAsString(evento);
    m->ParamByName(QStringLiteral("pv_justificativa"))->SetAsString(justificativa);
    // The value called ciencia on this side travels as pv_manifesto_terc; both names mean the same
    // argument.
    m->ParamByName(QStringLiteral("pv_manifesto_terc"))->SetAsString(ciencia);
    m->ParamByName(QStringLiteral("pv_xml_invalido_resolve"))->SetAsString(xmlInvalido);
    m->ExecSQL();
}

}  // namespace

// Wires the tab once: the query text, the grid's columns and drawing callbacks, the manifest
// button and the legend, then the download and import half through montaXmlRecebidos. The lambdas
// capture this, so they are valid only while the form lives.
void TF_Nota_Entrada_Novo::montaDocumentosRecebidos()
{
    Q_ImportaXML->SQL.SetText(sqlDocumentosRecebidos());
    // The document's total reads as the module's other amounts do, not as the bare number.
    Q_ImportaXML->AfterOpen = [](TDataSet *ds) {
        if (TField *f = ds->FindField(QStringLiteral("VALORTOTAL")))
            f->DisplayFormat = QStringLiteral("#,##0.00");
    };
    // Returns the answer stored with the newest history row of a key. EnviaManifesto reopens it
    // after each key to learn how the sending went.
    Q_ResultadoCiencia = NovaQuery(this, QStringLiteral("Q_ResultadoCiencia"),
                                   QStringLiteral("SELECT H.WEBSERVICE_RETORNO FROM NOVRA_NFE.HISTORICO_MANIFESTO H\n"
                                                  " WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)\n"
                                                  "   FROM NOVRA_NFE.HISTORICO_MANIFESTO H2 WHERE H2.CHAVE_ACESSO = :chave)"));
    TcxGridDBBandedTableView *v = view_ImportacaoXml;
    // Column 0 is there before this method adds its own, and is the one made editable here.
    v->Columns[0].Editing = true;
    // The document, its issuer with the manifest, and what was brought in of it.
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Emitente"));
    v->AddBand(QString());
    // banda refers to the three bands just added, numbered 0, 1 and 2 in that order.
    const struct {
        int banda;
        const char *campo, *titulo;
    } colunas[] = {
        {0, "DTEMISSAO", "Emissão"}, {0, "CHAVE", "Chave"},       {0, "ESPECIE", "Esp."},
        {0, "SERIE", "Série"},       {0, "NNF", "Documento"},     {0, "SITUACAO", "Situação"},
        {0, "VALORTOTAL", "Valor Total"}, {1, "CNPJ", "CNPJ / CPF"}, {1, "NOMEEMITENTE", "Nome Emitente"},
        {1, "MDEDESCRICAO", "MDe"},  {2, "XML", "XML"},           {2, "MULTICTE", "Multi Cte"},
    };
    // Field names are plain ASCII, so fromLatin1 is enough. The titles hold accents such as
    // "Emissão" and must go through fromUtf8, or they would show as garbled pairs of characters.
    for (const auto &c : colunas)
        v->AddColumn(c.banda, QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), 90);
    // The reference is taken only after the last AddColumn, since adding to Columns may move its
    // elements and leave an earlier reference dangling.
    TcxGridDBColumn &mde = v->Columns[size_t(v->ColumnIndex(QStringLiteral("MDEDESCRICAO")))];
    // The query gives MDE as 'Não', 'Sim' or 'Sim/Confirmado'. 'Não' means the key has no history
    // row, so there is nothing to open and the button stays hidden.
    mde.ButtonVisible = [](TDataSet *ds, int registro) {
        const QString m = texto(ds, registro, "MDE");
        return m == QLatin1String("Sim") || m == QLatin1String("Sim/Confirmado");
    };
    mde.ButtonHint = QStringLiteral("Histórico de Manifesto");
    mde.OnButtonClick = [this](QObject *s) { cxEditRepository1ButtonItem1PropertiesButtonClick(s); };
    v->BandsChanged();
    v->ColumnsChanged();
    v->ImmediatePost = true;
    hint_ImportacaoXml = new TGridHint(v);
    hint_ImportacaoXml->HintText = [this](int row, int column) { return view_ImportacaoXmlMdeDescricaoGetCellHint(row, column); };
    // TextColor and StrikeOut both ask view_ImportacaoXmlCustomDrawCell and keep one of its two
    // results each, so the colour and the strike-through of a row come from the same rule.
    v->TextColor = [this](TDataSet *ds, int registro) {
        QColor cor;
        bool riscada = false;
        view_ImportacaoXmlCustomDrawCell(ds, registro, cor, riscada);
        return cor;
    };
    v->StrikeOut = [this](TDataSet *ds, int registro) {
        QColor cor;
        bool riscada = false;
        view_ImportacaoXmlCustomDrawCell(ds, registro, cor, riscada);
        return riscada;
    };
    v->SelectedColor = clr::clNavy;
    v->SelectedText = clr::clWhite;
    // The species passed on is that of the current record, the row whose tick has just changed. A
    // closed or empty query has no such row, hence the guard.
    v->OnChange = [this](QObject *) {
        if (Q_ImportaXML->Active() && !Q_ImportaXML->IsEmpty())
            ValidaEspecieSelecionada(Q_ImportaXML->FieldByName(QStringLiteral("ESPECIE"))->AsString());
    };
    // The notes' manifest column opens the same history.
    TcxGridDBColumn &mdeNotas = view_NotasEntrada->Columns[size_t(view_NotasEntrada->ColumnIndex(QStringLiteral("ULTIMO_EVENTO")))];
    // The handler is shared by both grids and tells them apart by the active page, so it needs no
    // data from the column that fired it.
    mdeNotas.OnButtonClick = [this](QObject *s) { cxEditRepository1ButtonItem1PropertiesButtonClick(s); };
    view_NotasEntrada->ColumnsChanged();

    auto *aba = qobject_cast<QBoxLayout *>(tsImportacaoXML->layout());
    // Expects the first item of the tab's layout to be the top row of controls. If a cast fails,
    // topo is null and the button is created but not put in a layout.
    auto *topo = aba ? qobject_cast<QBoxLayout *>(aba->itemAt(0)->layout()) : nullptr;
    b_mde = new TSpeedButton(tsImportacaoXML, QStringLiteral("Manifestação"));
    b_mde->setObjectName(QStringLiteral("b_mde"));
    b_mde->setToolTip(QStringLiteral("Manifestação"));
    b_mde->OnClick = [this](QObject *s) { b_mdeClick(s); };
    if (topo)
        topo->addWidget(b_mde);
    auto *legenda = new QHBoxLayout;
    // The legend comes from the same documentos_recebidos unit that decides the row colours, so a
    // colour is changed there and not here.
    for (const documentos_recebidos::ItemLegenda &item : documentos_recebidos::legenda()) {
        auto *l = new QLabel(QString::fromUtf8(item.texto), tsImportacaoXML);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, item.cor);
        l->setPalette(p);
        legenda->addWidget(l);
    }
    legenda->addStretch(1);
    // Places the legend right below the grid: with the grid at index 2 it goes in at 3.
    // montaXmlRecebidos later inserts a row at index 1, which moves both down together.
    if (aba)
        aba->insertLayout(aba->indexOf(grd_ImportacaoXml) + 1, legenda);
    montaXmlRecebidos();
}

// Gives a hint only where a click would do something: in the MDEDESCRICAO column, on a row whose
// button is showing. Everywhere else the empty string means no hint.
QString TF_Nota_Entrada_Novo::view_ImportacaoXmlMdeDescricaoGetCellHint(int row, int column) const
{
    const TcxGridDBBandedTableView *v = view_ImportacaoXml;
    if (column < 0 || column >= int(v->Columns.size()) || v->Columns[size_t(column)].FieldName != QLatin1String("MDEDESCRICAO"))
        return QString();
    // The hint receives a position in the view, while ButtonVisible wants a dataset record number.
    // A negative result means the position has no record behind it.
    const int registro = v->ViewRowRecord(row);
    const TcxGridDBColumn &mde = v->Columns[size_t(column)];
    // The order of the tests matters: the record number is checked before it is used to read a
    // row, and the callback is checked for being set before it is called.
    if (registro < 0 || !mde.ButtonVisible || !mde.ButtonVisible(Q_ImportaXML, registro))
        return QString();
    return QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação");
}

// Only collects the six fields the rule needs; the decision is made in
// documentos_recebidos::aparencia. It runs separately for colour and strike-through, so it should
// stay cheap and free of side effects.
void TF_Nota_Entrada_Novo::view_ImportacaoXmlCustomDrawCell(TDataSet *ds, int registro, QColor &cor, bool &riscada) const
{
    const documentos_recebidos::Aparencia a =
            documentos_recebidos::aparencia(texto(ds, registro, "SITUACAO"), texto(ds, registro, "MDE"), texto(ds, registro, "XML"),
                                            texto(ds, registro, "CADASTRADO"), texto(ds, registro, "EVENTO"), texto(ds, registro, "CIENCIAOPERACAO_CONFIRMADA"));
    cor = a.cor;
    riscada = a.riscada;
}

// Keeps the ticked rows to one species by undoing the newest tick. With two NFE rows ticked,
// ticking a CTE row passes "CTE" here, the first NFE row differs, and the CTE row loses its tick.
// The batch methods rely on this when they take the species from a single row.
void TF_Nota_Entrada_Novo::ValidaEspecieSelecionada(const QString &especie)
{
    TQuery *q = Q_ImportaXML;
    for (int r = 0; r < q->rowCount(); ++r) {
        if (texto(q, r, "Check").toInt() != 1 || texto(q, r, "ESPECIE") == especie)
            continue;
        EscreveResultado(QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"), clr::clRed);
        // Edit and Post act on the current record, not on row r, which was only read for
        // comparison. One correction is enough whichever row differed, so the method returns at
        // once.
        q->Edit();
        q->FieldByName(QStringLiteral("Check"))->SetAsInteger(0);
        q->Post();
        return;
    }
}

// Collects the ticked keys, lets the user choose the event in a modal dialog and sends only when
// it closes with mrOk. The keys travel to EnviaManifesto through the dialog's memo, not as an
// argument.
void TF_Nota_Entrada_Novo::b_mdeClick(QObject *)
{
    if (!Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty())
        return;
    const std::vector<ChaveMarcada> chaves = marcadas(view_ImportacaoXml, Q_ImportaXML);
    if (chaves.empty()) {
        EscreveResultado(QStringLiteral("Nenhuma nota foi selecionada para Manifestar!"), clr::clRed);
        return;
    }
    PreparaConexaoManager();
    std::unique_ptr<TF_Notas_Destinadas_Mde> dialogo(CreateForm<TF_Notas_Destinadas_Mde>(this));
    // EnviaManifesto reaches the dialog through this global, while the unique_ptr keeps the
    // ownership.
    F_Notas_Destinadas_Mde = dialogo.get();
    // Declared after dialogo and so destroyed before it: the global is already null when the form
    // is deleted, on every way out of the method, exceptions included.
    struct Libera {
        ~Libera() { F_Notas_Destinadas_Mde = nullptr; }
    } libera;
    // When the parameter is empty, the dialog keeps the time zone text it was created with.
    const QString fuso = Q_ParametrosManager->FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString();
    if (!fuso.isEmpty())
        dialogo->edFuso->setText(fuso);
    QStringList linhas;
    for (const ChaveMarcada &c : chaves)
        linhas << c.chave;
    dialogo->Memo1->SetLines(linhas);
    // back() needs a non-empty list, which the early return above ensures. Since ticks of two
    // species are refused, the last row's species stands for the whole batch.
    const ChaveMarcada &ultima = chaves.back();
    redtResultado->Clear();
    // 50 keys pass and 51 are refused, before the dialog is shown and before anything is sent.
    if (chaves.size() > 50) {
        EscreveResultado(QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."), clr::clRed);
        return;
    }
    // The choice of events depends on the species, so it is prepared before the dialog appears.
    dialogo->PreparaEventos(ultima.especie);
    if (dialogo->ShowModal() == mrOk)
        EnviaManifesto(ultima.especie, ultima.xmlInvalido, ultima.ciencia);
}

// Sends the chosen event for each key in the dialog's memo, one at a time, and reports each answer
// from the manifest history. The three arguments apply to all the keys of the batch. It works only
// while b_mdeClick keeps the dialog alive.
void TF_Nota_Entrada_Novo::EnviaManifesto(const QString &especie, const QString &xmlInvalido, const QString &cienciaConfirmada)
{
    TF_Notas_Destinadas_Mde *d = F_Notas_Destinadas_Mde;
    if (!d)
        return;
    TWaitCursor espera;
    redtResultado->Clear();
    PreparaConexaoManager();
    const QStringList linhas = d->Memo1->Lines();
    // Counts memo lines, blank ones included, because the bar is moved with the line index i.
    BarraProgresso progresso(ProgressBar1, int(linhas.size()));
    // The position in the combo box decides three things: the event code, whether a justification
    // goes along for an NFE, and the closing advice. Reordering its items changes all of them.
    const int item = d->ComboBox1->ItemIndex();
    const QString codigo = TF_Notas_Destinadas_Mde::CodigoEvento(item);
    const double empresa = EmpresaSelecionada();
    bool bom = false;
    for (int i = 0; i < linhas.size(); ++i) {
        // Blank lines and stray spaces in the memo are tolerated: an empty line is skipped without
        // a call or a message.
        const QString chave = linhas.at(i).trimmed();
        if (chave.isEmpty())
            continue;
        ProgressBar1->setValue(i);
        // One unit per key: a key sent stays sent when a later one fails.
        UnidadeTrabalho unidade(Q_ImportaXML->database(), QStringLiteral("NOVRA_MANIFESTO"));
        // The species selects the package procedure: NFE goes through executaMde, anything else
        // through manifesto_mde_individual.
        if (especie == QLatin1String("NFE")) {
            // For an NFE only items 2 and 3 carry the text of Memo2; the other events go out with
            // an empty justification. The other branch sends the text whatever the item.
            const QString justificativa = item == 2 || item == 3 ? d->Memo2->Text() : QString();
            EscreveResultado(QStringLiteral("Chave: ") + chave, clr::clBlack);
            EscreveResultado(QStringLiteral("Enviando MDe a Sefaz..."), QColor(0, 0, 255));
            executaMde(empresa, especie, chave, codigo, justificativa, cienciaConfirmada, xmlInvalido);
        } else {
            auto m = NovaConsulta(QStringLiteral("BEGIN Novra_fis.pkg_mde.manifesto_mde_individual(pv_manifesto_tipo => :pv_manifesto_tipo,\n"
                                                 "  pv_tipo_consulta => :pv_tipo_consulta, pv_chave => :pv_chave, pv_codigo_empresa => :pv_codigo_empresa,\n"
                                                 "  pv_justificativa => :pv_justificativa); END;"));
            m->ParamByName(QStringLiteral("pv_manifesto_tipo"))->SetAsString(codigo);
            m->ParamByName(QStringLiteral("pv_tipo_consulta"))->SetAsString(especie);
            m->ParamByName(QStringLiteral("pv_chave"))->SetAsString(chave);
            // This procedure gets the company as text. Going through qint64 keeps it a plain
            // integer, because QString::number on a double uses six significant digits: 1234567
            // would become "1.23457e+06".
            m->ParamByName(QStringLiteral("pv_codigo_empresa"))->SetAsString(QString::number(qint64(empresa)));
            m->ParamByName(QStringLiteral("pv_justificativa"))->SetAsString(d->Memo2->Text());
            m->ExecSQL();
        }
        // An exception from either call leaves the loop before this point, so that key is not
        // confirmed and the following ones are not tried.
        unidade.confirma();
        // Closed and reopened for each key, since changing the parameter alone would leave the
        // previous key's answer in the dataset.
        Q_ResultadoCiencia->Close();
        Q_ResultadoCiencia->ParamByName(QStringLiteral("chave"))->SetAsString(chave);
        Q_ResultadoCiencia->Open();
        const QString retorno = Q_ResultadoCiencia->FieldByName(QStringLiteral("WEBSERVICE_RETORNO"))->AsString();
        // The word counts only when e_delimitador or a comma follows it directly. The same word
        // followed by a space is not taken as success.
        if (retorno.contains(QStringLiteral("AUTORIZADA") + e_delimitador) || retorno.contains(QStringLiteral("AUTORIZADA,"))) {
            EscreveResultado(QStringLiteral("Operação executada com sucesso!"), kVerde);
            bom = true;
        }
        // A repeated event counts as good: the manifest is already registered, so the next step is
        // open to the user just the same.
        if (retorno.contains(QStringLiteral("Duplicidade de evento"))) {
            EscreveResultado(QStringLiteral("Essa operação já foi executada!"), kVerde);
            bom = true;
        }
        // These tests are separate ifs, not alternatives. The failures come after the successes,
        // so an answer that matches both kinds leaves bom false.
        if (retorno.contains(QStringLiteral("REJEITADA"))) {
            EscreveResultado(retorno, clr::clRed);
            bom = false;
        }
        if (retorno.contains(QStringLiteral("EXCEPTION"))) {
            EscreveResultado(retorno, clr::clRed);
            bom = false;
        }
    }
    ProgressBar1->setVisible(false);
    // The advice about the download belongs to the first event of the combo box only, and is
    // withheld when bom ended up false.
    if (bom && item == 0)
        EscreveResultado(QStringLiteral("O próximo passo é o Download XML, atualize a pesquisa (F3). Recomendamos aguardar alguns minutos, porque mesmo "
                                        "após o manifesto, a SEFAZ pode demorar para disponibilizar o XML para Download."),
                         QColor(0, 0, 255));
}

// Opens the history of the current document of whichever grid is on the active page. The form is
// modal and is deleted when the method returns.
void TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(QObject *)
{
    std::unique_ptr<TF_HistoricoManifesto> historico(CreateForm<TF_HistoricoManifesto>(this));
    if (pgPrincipal->ActivePage() == tsNotasEntrada) {
        // Only the notes tab shows B_Grava and hands over the species and the company; from the
        // received documents the form gets just the key.
        historico->B_Grava->setVisible(true);
        historico->chave = Q_Nota_Entrada->FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString();
        historico->sEspecie = Q_Nota_Entrada->FieldByName(QStringLiteral("ESPECIE"))->AsString();
        historico->empresa = EmpresaSelecionada();
    } else {
        historico->chave = Q_ImportaXML->FieldByName(QStringLiteral("CHAVE"))->AsString();
    }
    // Must follow the assignments above, as the key is handed over through the form's fields and
    // not as an argument.
    historico->AbreHistorico();
    historico->ShowModal();
}

namespace {

// xml is not the file: it holds the 'Sim' or 'Não' of the XML column, telling whether it was
// downloaded. evento is kept trimmed and in upper case so it can be compared with fixed codes.
struct XmlMarcado {
    QString chave, xml, evento, documento, especie, xmlInvalido;
};

// Ignores case and surrounding spaces, so " Autorizada " passes. Both the counting and the
// collecting use it, which keeps them to one definition.
bool autorizada(TDataSet *ds, int r)
{
    return texto(ds, r, "SITUACAO").trimmed().toUpper() == QLatin1String("AUTORIZADA");
}

// The ticked authorised documents in the grid's order.
std::vector<XmlMarcado> autorizadosMarcados(TcxGridDBTableView *view, TDataSet *ds)
{
    std::vector<XmlMarcado> out;
    // A ticked row that is not authorised is left out without a message; the callers see only a
    // shorter or empty list.
    for (int r : view->ViewRecords())
        if (texto(ds, r, "Check").toInt() == 1 && autorizada(ds, r))
            out.push_back({texto(ds, r, "CHAVE").trimmed(), texto(ds, r, "XML"), texto(ds, r, "EVENTO").trimmed().toUpper(), texto(ds, r, "NNF"),
                           texto(ds, r, "ESPECIE"), texto(ds, r, "ARQUIVO_XML_INVALIDO")});
    return out;
}

const QColor kAzul(0, 0, 255), kPurpura(128, 0, 128);

}  // namespace

// Called at the end of montaDocumentosRecebidos. It creates the query that reports a download and
// the row with the two buttons, and gives the existing export button its handler.
void TF_Nota_Entrada_Novo::montaXmlRecebidos()
{
    // The inner join to MDE_XMLNFE means that a key without a stored file row returns nothing at
    // all. When a row exists, the CASE expressions turn null into 'N', so a flag is 'S', 'N' or,
    // with no row, empty. The newest MDE row comes first and is the one read.
    Q_ResultadoDownload = NovaQuery(this, QStringLiteral("Q_ResultadoDownload"),
                                    QStringLiteral("SELECT CASE WHEN MDE.XML_DOWNLOAD = 'S' THEN 'S' ELSE 'N' END XML_DOWNLOAD,\n"
                                                   "       CASE WHEN MDE.XML_EXPORTADO = 'S' THEN 'S' ELSE 'N' END XML_EXPORTADO,\n"
                                                   "       CASE WHEN MDE.ARQUIVO_XML_INVALIDO = 'S' THEN 'S' ELSE 'N' END ARQUIVO_XML_INVALIDO,\n"
                                                   "       MDE.CNPJ_EMITENTE, H.WEBSERVICE_RETORNO, X.ARQUIVO_ZIP_NOME, X.ARQUIVO_XML\n"
                                                   "  FROM NOVRA_FIS.MDE_CONSULTARETORNO MDE\n"
                                                   "  JOIN NOVRA_FIS.MDE_XMLNFE X ON X.CHAVE = MDE.CHAVE\n"
                                                   "  LEFT JOIN NOVRA_NFE.HISTORICO_MANIFESTO H ON H.ID_HISTORICO_MANIFESTO =\n"
                                                   "       (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO H2 WHERE H2.CHAVE_ACESSO = MDE.CHAVE)\n"
                                                   " WHERE MDE.CHAVE = :chave AND MDE.CODIGO_EMPRESA = :codigo_empresa\n"
                                                   " ORDER BY MDE.ID_MDECONSULTARETORNO DESC"));
    auto *aba = qobject_cast<QBoxLayout *>(tsImportacaoXML->layout());
    b_download = new TSpeedButton(tsImportacaoXML, QStringLiteral("Download XML"));
    b_download->setObjectName(QStringLiteral("b_download"));
    b_download->setToolTip(QStringLiteral("Forçar download do XML no servidor"));
    b_download->OnClick = [this](QObject *s) { b_downloadClick(s); };
    b_importa_nota = new TSpeedButton(tsImportacaoXML, QStringLiteral("&Gerar Nota Entrada"));
    b_importa_nota->setObjectName(QStringLiteral("b_importa_nota"));
    b_importa_nota->setToolTip(QStringLiteral("Importar XML e Gerar Documento de Entrada"));
    b_importa_nota->OnClick = [this](QObject *s) { b_importa_notaClick(s); };
    // A row of their own: the period's row is full at 1366 wide.
    auto *acoes = new QHBoxLayout;
    for (TSpeedButton *b : {b_download, b_importa_nota})
        acoes->addWidget(b);
    acoes->addStretch(1);
    // Index 1 is right below the top row, which montaDocumentosRecebidos expects at index 0.
    if (aba)
        aba->insertLayout(1, acoes);
    b_Exporta_Xml->OnClick = [this](QObject *s) { b_Exporta_XmlClick(s); };
}

// Counts over all the dataset's rows, since order is of no interest here. A closed query gives 0,
// which b_importa_notaClick treats as nothing selected.
int TF_Nota_Entrada_Novo::QuantidadeXMLAutorizadosSelecionados() const
{
    TQuery *q = Q_ImportaXML;
    int n = 0;
    if (q->Active())
        for (int r = 0; r < q->rowCount(); ++r)
            if (texto(q, r, "Check").toInt() == 1 && autorizada(q, r))
                ++n;
    return n;
}

// For each ticked authorised key it reads the stored state, asks for the XML if that is still
// needed, then reads the state again and reports it. b_importa_notaClick calls it too, with a null
// sender, so the argument must stay unused.
void TF_Nota_Entrada_Novo::b_downloadClick(QObject *)
{
    TWaitCursor espera;
    redtResultado->Clear();
    // A closed query gives an empty list and so ends in the same message as no selection.
    const std::vector<XmlMarcado> chaves = Q_ImportaXML->Active() ? autorizadosMarcados(view_ImportacaoXml, Q_ImportaXML) : std::vector<XmlMarcado>();
    const QString especie = chaves.empty() ? QString() : chaves.back().especie;
    const QString xmlInvalido = chaves.empty() ? QString() : chaves.back().xmlInvalido;
    redtResultado->Clear();
    if (chaves.empty() || chaves.size() > 50) {
        EscreveResultado(QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."), clr::clRed);
        return;
    }
    PreparaConexaoManager();
    BarraProgresso progresso(ProgressBar1, int(chaves.size()));
    const double empresa = EmpresaSelecionada();
    // Used twice per key: first to decide whether to ask, then to see what the request changed. It
    // reopens the query each time because the first result is out of date after the call.
    auto resultado = [this, empresa](const QString &chave) {
        Q_ResultadoDownload->Close();
        Q_ResultadoDownload->ParamByName(QStringLiteral("chave"))->SetAsString(chave);
        Q_ResultadoDownload->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
        Q_ResultadoDownload->Open();
    };
    // Without a stored row every flag reads as empty.
    auto flag = [this](const char *campo) {
        return Q_ResultadoDownload->IsEmpty() ? QString() : Q_ResultadoDownload->FieldByName(QString::fromLatin1(campo))->AsString();
    };
    bool recebido = false;
    for (int i = 0; i < int(chaves.size()); ++i) {
        const QString chave = chaves[size_t(i)].chave;
        if (chave.isEmpty())
            continue;
        ProgressBar1->setValue(i);
        resultado(chave);
        // Neither an exported file nor one marked invalid is asked for again. With no stored row
        // both flags are empty, which differs from "S", so the request goes out.
        if (flag("XML_EXPORTADO") != QLatin1String("S") && flag("ARQUIVO_XML_INVALIDO") != QLatin1String("S")) {
            EscreveResultado(QStringLiteral("Solicitando XML a Sefaz da chave '") + chave + QStringLiteral("'. Aguarde..."), kAzul);
            // The request is a unit of its own: nothing else pending goes with it.
            UnidadeTrabalho unidade(Q_ImportaXML->database(), QStringLiteral("NOVRA_DOWNLOAD_XML"));
            // The empty event is what turns this call into a request for the XML instead of a
            // manifest.
            executaMde(empresa, especie, chave, QString(), QString(), QString(), xmlInvalido);
            unidade.confirma();
        }
        resultado(chave);
        const QString download = flag("XML_DOWNLOAD"), exportado = flag("XML_EXPORTADO");
        // The invalid mark wins over the other flags. After it, download and export N/N means not
        // available, S/N stored but not exported, and S/S success. What is left, such as N/S or
        // the empty flags of a missing row, ends as no document found.
        if (flag("ARQUIVO_XML_INVALIDO") == QLatin1String("S"))
            EscreveResultado(QStringLiteral("XML não disponível!") + flag("WEBSERVICE_RETORNO"), clr::clRed);
        else if (download == QLatin1String("N") && exportado == QLatin1String("N"))
            EscreveResultado(QStringLiteral("XML não disponível ou com mais 6 meses de emissão."), clr::clRed);
        else if (download == QLatin1String("S") && exportado == QLatin1String("N"))
            EscreveResultado(QStringLiteral("XML Autorizado o uso da NF-e e importado com falha na exportação do arquivo,aguarde alguns minutos e solicite novamente."),
                             kPurpura);
        else if (download != QLatin1String("S") || exportado != QLatin1String("S"))
            EscreveResultado(QStringLiteral("Nenhum documento Encontrado."), clr::clRed);
        else {
            EscreveResultado(QStringLiteral("XML exportado com sucesso!"), kVerde);
            // One success is enough for the closing advice; later failures do not clear it.
            recebido = true;
        }
    }
    ProgressBar1->setVisible(false);
    if (recebido)
        EscreveResultado(QStringLiteral("Pelo menos um XML foi recebido, atualize a pesquisa (F3), e importe Notas de Entrada."), kAzul);
}

// Handles up to 10 ticked authorised documents one after another. Each is refused for a missing
// XML or for its manifest event, or else handed to ImportaXmlChave, which opens the import form.
void TF_Nota_Entrada_Novo::b_importa_notaClick(QObject *)
{
    const int n = QuantidadeXMLAutorizadosSelecionados();
    if (n == 0) {
        EscreveResultado(QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), clr::clRed);
        return;
    }
    // 10 documents pass and 11 are refused, before any of them is touched.
    if (n > 10) {
        EscreveResultado(QStringLiteral("Não é permitido selecionar mais que 10 notas simultaneamente!"), clr::clRed);
        return;
    }
    // Each import saves in its own unit: a transaction the caller holds open stays the caller's.
    redtResultado->Clear();
    const double empresa = EmpresaSelecionada();
    // The list is built once, before the first pass, so an import or a download during the loop
    // does not change which keys are visited or the values in d.
    for (const XmlMarcado &d : autorizadosMarcados(view_ImportacaoXml, Q_ImportaXML)) {
        bool importado = false;
        // d.xml was read before the loop, so this key is not imported in the same run even when
        // the download brings the file. The user has to search again and repeat the import.
        if (d.xml == QStringLiteral("Não")) {
            EscreveResultado(QStringLiteral("O XML está sendo baixado. É necessário aguardar o fim do download. Chave de acesso: ") + d.chave, kAzul);
            b_downloadClick(nullptr);
            EscreveResultado(QStringLiteral("XML não encontrado! Chave de acesso: ") + d.chave, clr::clRed);
        } else if (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("DO"), QStringLiteral("OR"), QStringLiteral("X")}.contains(d.evento)) {
            EscreveResultado(QStringLiteral("Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", \"Operação não realizada\" "
                                            "ou \"Desacordo(CTe)\"! Chave de acesso: ")
                                     + d.chave,
                             clr::clRed);
        } else {
            // A refusal inside ends in Abort, whose exception also leaves this loop: the remaining
            // keys are not tried and the search below is not repeated.
            ImportaXmlChave(empresa, d.chave, d.especie, d.documento);
            importado = true;
        }
        if (!importado)
            EscreveResultado(QStringLiteral("Não foi gerado Entrada para a Chave de acesso: ") + d.chave, clr::clRed);
    }
    btnLocalizaClick(nullptr);
}

// For an NFE the version comes from the text alone; any other species goes through VersaoXmlCTe
// together with the member DocXMLCTe, which InicializaDeParaV3 passes on to ChaveDoCTe afterwards.
QString TF_Nota_Entrada_Novo::RetornaVersaoXml(const QStringList &xml, const QString &especie)
{
    // This local hides the file's helper function texto for the rest of the method.
    const QString texto = xml.join(QLatin1Char('\n'));
    return especie == QLatin1String("NFE") ? VersaoXmlNFe(texto) : VersaoXmlCTe(texto, DocXMLCTe);
}

// Prepares the import form from an XML after checking its version, and aborts with a red line when
// it is neither 3.00 nor 4.00. The company comes from codEmpresa, so the caller must have set that
// member first.
void TF_Nota_Entrada_Novo::InicializaDeParaV3(const QStringList &xml, const QString &especie)
{
    const QString versao = RetornaVersaoXml(xml, especie);
    if (versao != QLatin1String("4.00") && versao != QLatin1String("3.00")) {
        EscreveResultado(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"), clr::clRed);
        Abort();
    }
    // For a CTe the key is taken from the document itself; for an NFE it is left empty.
    const QString chave = especie == QLatin1String("NFE") ? QString() : ChaveDoCTe(DocXMLCTe);
    PreparaImportacaoV3(this, codEmpresa.toDouble(), QString(), chave, especie, xml.join(QLatin1Char('\n')));
}

// Imports one document: refuses a key already entered, loads and checks the stored XML, has the
// form prepared, verifies recipient and supplier for an NFE, then shows the form. Any refusal
// writes a red line, frees the form and raises an abort that the caller receives.
void TF_Nota_Entrada_Novo::ImportaXmlChave(const QVariant &empresa, const QString &chave, const QString &especie, const QString &)
{
    // Reopened for the company given, so the state and environment read below belong to it and not
    // to an earlier selection.
    Q_ParametrosManager->Close();
    Q_ParametrosManager->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa.toDouble());
    Q_ParametrosManager->Open();
    const ParametrosManagerEntrada parametros = LeParametrosManagerEntrada(Q_ParametrosManager);
    // InicializaDeParaV3 reads this member instead of taking the company as an argument, so it has
    // to be set before the XML is prepared.
    codEmpresa = empresa;
    const QString sufixo = QStringLiteral(" Chave de Acesso: ") + chave;
    // The form is freed whenever the import stops after it was made.
    auto liberaFormulario = [] {
        // Deleting a null pointer does nothing, and the pointer is cleared afterwards, so this may
        // run before the form exists or twice in a row.
        delete F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
    };
    // Never returns, because Abort throws. The checks below depend on that: after para they go
    // straight on to use the record or value they have just tested.
    auto para = [&](const QString &linha) {
        EscreveResultado(linha, clr::clRed);
        liberaFormulario();
        Abort();
    };
    auto falha = [&](const QString &motivo) { para(QStringLiteral("Erro ao importar XML: ") + XmlErrorForClerk(motivo) + QStringLiteral(" -") + sufixo); };
    // A step of the preparation: its failure is the import's red line; a stop frees the form.
    auto prepara = [&](const std::function<void()> &passo) {
        // EAbort is caught first so that a stop already reported by para is passed on and not
        // reported again as an error. An abort raised by falha inside one of these handlers leaves
        // the whole try and is not caught by its neighbours.
        try {
            passo();
        } catch (const EAbort &) {
            liberaFormulario();
            throw;
        } catch (const EXMLDocError &e) {
            falha(e.message());
        } catch (const std::exception &e) {
            falha(QString::fromUtf8(e.what()));
        }
    };
    // Entered since the list was read (by another user, or by the multi-CT-e import): refused
    // before any form, whatever the species.
    {
        auto nota = NovaConsulta(SqlNotaEntradaPorChave());
        nota->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa.toDouble());
        nota->ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
        nota->Open();
        if (!nota->IsEmpty())
            para(MensagemNotaJaCadastrada(nota->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString(), nota->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime())
                 + QStringLiteral("\r") + sufixo.trimmed());
    }
    // Declared outside the step because the lambda fills it and the version checks further down
    // read it.
    QStringList xml;
    prepara([&] {
        auto armazenado = NovaConsulta(QStringLiteral("SELECT ARQUIVO_XML FROM NOVRA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE"));
        armazenado->ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        armazenado->Open();
        // A download that brought no file leaves nothing to import either.
        if (armazenado->IsEmpty() || armazenado->FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString().isEmpty())
            para(QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave + QStringLiteral(" não encontrada!"));
        // The whole file is a single list entry, so joining the list with line breaks later gives
        // the same text back unchanged.
        xml = QStringList{armazenado->FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString()};
        // Checked before the text is used for versions or for the form. An exception from here
        // becomes the red line written by falha.
        VerificaXmlEntrada(xml.first(), especie == QLatin1String("NFE"));
        // An NFE is prepared further down, with its key and the state from the parameters. Every
        // other species is prepared here, under the name "CTE".
        if (especie != QLatin1String("NFE"))
            InicializaDeParaV3(xml, QStringLiteral("CTE"));
    });
    if (especie == QLatin1String("NFE")) {
        // Tested before PreparaImportacaoV3, so an unsupported layout is refused with no form
        // created.
        if (RetornaVersaoXml(xml, especie) != QLatin1String("4.00"))
            para(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!") + sufixo);
        prepara([&] { PreparaImportacaoV3(this, empresa.toDouble(), parametros.uf, chave, QStringLiteral("NFE"), xml.join(QLatin1Char('\n'))); });
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        // The recipient is compared with the company only when the environment parameter is "1";
        // with any other value the check is skipped.
        if (parametros.ambiente == QLatin1String("1")) {
            auto cnpj = NovaConsulta(SqlCnpjEmpresa());
            cnpj->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa.toDouble());
            cnpj->Open();
            // The XML's number is reduced to digits while CGC is compared as stored, so the two
            // match only if CGC holds digits alone.
            if (SomenteNumeros(f->CNPJDestinatario) != cnpj->FieldByName(QStringLiteral("CGC"))->AsString())
                para(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada.") + sufixo);
        }
        auto fornecedor = NovaConsulta(SqlFornecedorPorCnpj());
        fornecedor->ParamByName(QStringLiteral("CGC"))->SetAsString(SomenteNumeros(f->CNPJEmitente));
        fornecedor->Open();
        if (fornecedor->IsEmpty())
            para(QStringLiteral("Fornecedor não cadastrado!") + sufixo);
        // The supplier is found by the issuer's number in the XML and must be on the form before
        // it is shown.
        f->codigo_fornecedor = fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    }
    const QString versao = RetornaVersaoXml(xml, especie);
    // An NFE must be 4.00, while the other species may be 3.00 or 4.00, the same pair
    // InicializaDeParaV3 accepts.
    const bool aceita = especie == QLatin1String("NFE") ? versao == QLatin1String("4.00") : versao == QLatin1String("3.00") || versao == QLatin1String("4.00");
    if (!aceita)
        para(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!") + sufixo);
    // Read again from the global because the earlier f belongs to the NFE block; a CTe gets its
    // form through InicializaDeParaV3.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    if (!f)
        return;
    f->CodigoEmpresa = empresa.toDouble();
    f->nChaveAcesso = chave;
    f->nEspecie = especie;
    f->ShowModal();
    f->Release();
    // Cleared because Release has given the form up: a later liberaFormulario would otherwise
    // delete it a second time.
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
}
