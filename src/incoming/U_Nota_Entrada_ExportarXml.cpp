/*
 * Writes the stored XML of the ticked incoming notes to disk, under a folder path built from the
 * company's base path, its CNPJ and the entry month. The opener at the end sets dates, company and
 * colours on the form and then calls AtualizaDados, which fills the company combo and opens the
 * note list. Ticks live in the CHECK field of Q_Nota_Entrada: the marking buttons set them, the
 * save reads them and clears each one once its row is done. The company chosen in the combo drives
 * the note query, the path label and the export, and its rows are matched by code in Q_Empresa.
 */
#include "incoming/U_Nota_Entrada_ExportarXml.h"

#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Nota_Entrada_SQL.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Turns a typed date into midnight of that day. "05/03/2024" gives 5 March 2024 at 00:00, while an
// empty edit or an impossible date such as "31/02/2024" falls back to the server's current date,
// so the query parameters are never left without a value.
QDateTime dia(const TEdit *e)
{
    const QDate d = QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    return QDateTime(d.isValid() ? d : DataHoraServidor().date(), QTime(0, 0));
}

// At least one digit is required, so an empty string fails. A tamanho of 0 accepts any length
// above that; another value demands exactly that many digits.
bool soDigitos(const QString &s, int tamanho)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(s).hasMatch() && (tamanho == 0 || s.size() == tamanho);
}

// The list's display frozen for a walk over its rows; the row that was current comes back and the
// display is released however the walk ends.
struct Congelado {
    TQuery *q;
    int linha;
    explicit Congelado(TQuery *query) : q(query), linha(query->RecNo()) { q->DisableControls(); }
    ~Congelado()
    {
        // The row goes back before the display is released, so the controls wake up on the row the
        // user left and don't follow the jump.
        q->SetRecNo(linha);
        q->EnableControls();
    }
};

// The legend under the grid: its caption and the note letter whose colour it takes.
const std::pair<const char *, const char *> kLegenda[] = {
    {"Abertas", "A"}, {"Divergentes", "D"}, {"Canceladas", "C"}, {"Fechadas", "F"}, {"Advertências", "V"}, {"Denegadas", "R"},
};

}  // namespace

QString CaminhoArquivoXmlNota(const QString &base, const QString &cgc, const QDate &entrada, const QString &chave, QString *erro)
{
    // Each refusal returns an empty path, which is what the caller tests; the reason is written
    // only if the caller passed a place for it.
    auto recusa = [erro](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return QString();
    };
    if (!soDigitos(chave, 44))
        return recusa(QStringLiteral("Chave de acesso inválida para o nome do arquivo: \"%1\".").arg(chave));
    // A CNPJ or CPF kept with its punctuation names the same folder as its digits.
    static const QRegularExpression formatado(QStringLiteral("^([0-9]{2}\\.[0-9]{3}\\.[0-9]{3}/[0-9]{4}-[0-9]{2}|[0-9]{3}\\.[0-9]{3}\\.[0-9]{3}-[0-9]{2})$"));
    // Punctuation is removed only when the whole value has the usual CNPJ or CPF shape:
    // "12.345.678/0001-95" becomes "12345678000195". A value with marks in other places, such as
    // "12345678/000195", stays as it is and is refused by the digit test below.
    const QString cnpj = formatado.match(cgc).hasMatch() ? QString(cgc).remove(QRegularExpression(QStringLiteral("[./-]"))) : cgc;
    if (!soDigitos(cnpj, 0))
        return recusa(QStringLiteral("CNPJ da empresa inválido para o nome da pasta: \"%1\".").arg(cgc));
    // The month folder comes from this date, and an invalid QDate would format to an empty string
    // and drop that level from the path.
    if (!entrada.isValid())
        return recusa(QStringLiteral("Data de entrada não informada na nota da chave %1.").arg(chave));
    // "MM" is the month in Qt's formats and "mm" would be minutes. With base "C:\XML", the CNPJ
    // above and an entry on 5 March 2024, the folder is "C:/XML/12345678000195/2024-03", and the
    // file name is then joined to it. As the part after the base starts with a digit it is
    // relative, so filePath appends it to the base.
    const QString pasta = QDir(base).filePath(cnpj + QLatin1Char('/') + entrada.toString(QStringLiteral("yyyy-MM")));
    return QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("NF") + chave + QStringLiteral(".xml")));
}

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_ExportarXml"));
    SetCaption(QStringLiteral("Exportar XML"));
    B_Novo->setVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Exportar"));
    B_Grava->setToolTip(QStringLiteral("Exportar XML para a Caminho configurado nos Parâmetros Fiscais"));

    // The added row with code 0 stands for every company and carries no path and no CGC. The left
    // join keeps companies without fiscal book parameters in the list; their base path is null,
    // and the save refuses them.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"),
                          QStringLiteral("SELECT * FROM (\n"
                                         "SELECT E.CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
                                         "       PL.CAMINHO_BASE, E.CGC\n"
                                         "  FROM NOVRA_FIS.EMPRESA E\n"
                                         "  LEFT JOIN NOVRA_FIS.PARAMETRO_LIVROS PL ON PL.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
                                         " WHERE NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                                         "UNION ALL SELECT 0, '<Todas>', NULL, NULL FROM DUAL)\n"
                                         " ORDER BY RAZAO_SOCIAL"));
    // The handler uses Combo_Empresa and lbCaminho, which are created further down, so the query
    // must not be opened inside this constructor. AtualizaDados opens it.
    Q_Empresa->AfterScroll = [this](TDataSet *) { Q_EmpresaAfterScroll(); };
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_Nota_Entrada = NovaQuery(this, QStringLiteral("Q_Nota_Entrada"), nota_entrada_sql::listaExportacaoXml());
    // Ticking a note edits and posts its row. With cached updates those posts stay in memory, and
    // nothing in this class applies them to the database.
    Q_Nota_Entrada->SetCachedUpdates(true);
    DS_Nota_Entrada = new TDataSource(this);
    DS_Nota_Entrada->SetDataSet(Q_Nota_Entrada);

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")));
    Combo_Empresa = new TDBLookupComboBox(Panel_Client);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->ListSource = DS_Empresa;
    Combo_Empresa->KeyField = QStringLiteral("CODIGO_EMPRESA");
    Combo_Empresa->ListField = QStringLiteral("RAZAO_SOCIAL");
    Combo_Empresa->OnCloseUp = [this](QObject *, int) { Combo_EmpresaCloseUp(); };
    linha->addWidget(Combo_Empresa, 2);
    linha->addWidget(new TLabel(Panel_Client, QStringLiteral("Período Entrada")));
    DataInicialEd = new TEdit(Panel_Client);
    DataInicialEd->setObjectName(QStringLiteral("DataInicialEd"));
    DataFinalEd = new TEdit(Panel_Client);
    DataFinalEd->setObjectName(QStringLiteral("DataFinalEd"));
    for (TEdit *e : {DataInicialEd, DataFinalEd}) {
        e->setFixedWidth(90);
        linha->addWidget(e);
    }
    // editingFinished comes on Enter or when the edit loses focus, not on each key, so the list
    // isn't queried again for a half-typed date.
    connect(DataInicialEd, &QLineEdit::editingFinished, this, [this] { DataInicialEdPropertiesEditValueChanged(); });
    connect(DataFinalEd, &QLineEdit::editingFinished, this, [this] { DataFinalEdPropertiesEditValueChanged(); });
    lbCaminho = new TLabel(Panel_Client, QString());
    lbCaminho->setObjectName(QStringLiteral("lbCaminho"));
    linha->addWidget(lbCaminho, 2);
    corpo->addLayout(linha);

    auto *botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char *nome, const char *caption) {
        auto *b = new TSpeedButton(Panel_Client, QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos");
    b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos");
    b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção");
    b_SelecionarTodos->OnClick = [this](QObject *) { MarcaTodasNotas(1); };
    b_DesmarcarTodos->OnClick = [this](QObject *) { MarcaTodasNotas(0); };
    b_InverterSelecao->OnClick = [this](QObject *) { InverteSelecaoNotas(); };
    botoes->addStretch(1);
    corpo->addLayout(botoes);

    grd_NotasEntrada = new TcxGrid(Panel_Client);
    grd_NotasEntrada->setObjectName(QStringLiteral("grd_NotasEntrada"));
    view_NotasEntrada = grd_NotasEntrada->AddView();
    view_NotasEntrada->setObjectName(QStringLiteral("view_NotasEntrada"));
    TcxGridDBColumn &marca = view_NotasEntrada->AddColumn(QStringLiteral("CHECK"), QString(), 30);
    marca.CheckBox = true;
    marca.Editing = true;
    const std::pair<const char *, const char *> colunas[] = {
        {"CODIGO_EMPRESA", "Emp."},        {"CODIGO_MODELO_DOCUMENTO", "Mod."}, {"ESPECIE", "Esp."},
        {"SERIE", "Série"},                {"NOTA_ENTRADA", "Documento"},       {"DESC_SITUACAO", "Situação"},
        {"DESC_FORMA_EMISSAO", "Modo"},    {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria"}, {"CODIGO_CLIENTE_FORNECEDOR", "Remetente"},
        {"NOME_CLIENTE_FORNECEDOR", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_ENTRADA", "Entrada"},
        {"VALOR_TOTAL", "Valor Total"},    {"CHAVE_ACESSO_NFE", "Chave de Acesso"}, {"IMPORTADA_D", "Importada"},
        {"CRIACAO", "Criação"},            {"ULTIMO_EVENTO", "MDe"},
    };
    // The access key has 44 digits and gets the widest column, the supplier's name a medium one,
    // and the remaining fields share one narrow width.
    for (const auto &c : colunas)
        view_NotasEntrada->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second),
                                     QLatin1String(c.first) == QLatin1String("CHAVE_ACESSO_NFE")          ? 300
                                     : QLatin1String(c.first) == QLatin1String("NOME_CLIENTE_FORNECEDOR") ? 120
                                                                                                          : 60);
    view_NotasEntrada->ColumnsChanged();
    // The count and the export read CHECK from the rows, so a tick has to reach its row as soon as
    // it is made.
    view_NotasEntrada->ImmediatePost = true;
    view_NotasEntrada->TextColor = [this](TDataSet *ds, int registro) { return view_NotasEntradaCustomDrawCell(ds, registro); };
    view_NotasEntrada->SelectedColor = clr::clNavy;
    view_NotasEntrada->SelectedText = clr::clWhite;
    view_NotasEntrada->SetDataSource(DS_Nota_Entrada);
    corpo->addWidget(grd_NotasEntrada, 1);
    auto *faixa = new QHBoxLayout;
    // The labels are stored in the order of kLegenda; AplicaLegenda depends on that to pair label
    // and letter by index.
    for (const auto &[texto, letra] : kLegenda) {
        auto *l = new TLabel(Panel_Client, QString::fromUtf8(texto));
        l->setObjectName(QStringLiteral("lbLegenda") + QString::fromLatin1(letra));
        legenda.push_back(l);
        faixa->addWidget(l);
    }
    faixa->addStretch(1);
    corpo->addLayout(faixa);
    resize(1200, 600);
}

// Colours the legend from coresSituacao. The opener fills that map after construction, so this has
// to be called afterwards; a letter missing from the map is shown in black.
void TF_Nota_Entrada_ExportarXml::AplicaLegenda()
{
    for (size_t i = 0; i < legenda.size(); ++i) {
        QPalette p = legenda[i]->palette();
        p.setColor(QPalette::WindowText, coresSituacao.value(QString::fromLatin1(kLegenda[i].second), clr::clBlack));
        legenda[i]->setPalette(p);
    }
}

void TF_Nota_Entrada_ExportarXml::FormShow()
{
    TF_DetailGrid5::FormShow();
    OrganizaBarraFerramentas(ToolBar1);
}

// A combo with no key counts as 0, the same code as the "<Todas>" row.
double TF_Nota_Entrada_ExportarXml::empresaCombo() const
{
    const QVariant v = Combo_Empresa->KeyValue();
    return v.isNull() ? 0 : v.toDouble();
}

// Reloads the companies, puts the combo on empresaWorkspace and opens that company's notes.
// Reopening the note list also drops the ticks made so far.
void TF_Nota_Entrada_ExportarXml::AtualizaDados()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->reloadList();
    const qint64 alvo = qint64(empresaWorkspace);
    // Codes arrive as floating point and are compared as integers. The loop stops on the matching
    // row; reaching Eof means the company isn't in the list, for example because the user has no
    // permission for it, and the first row is taken instead.
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        if (qint64(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()) == alvo)
            break;
    if (Q_Empresa->Eof())
        Q_Empresa->First();
    Combo_Empresa->SetKeyValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // The scroll events of the walk above ran while the combo still had its earlier key, so the
    // path label has to be refreshed once the new key is set.
    Q_EmpresaAfterScroll();
    abreNotas(empresaCombo());
}

// The parameters are set while the query is closed and take effect on Open. An empresa of 0 is
// passed on unchanged as the choice of "<Todas>".
void TF_Nota_Entrada_ExportarXml::abreNotas(double empresa)
{
    TWaitCursor espera;
    Q_Nota_Entrada->Close();
    Q_Nota_Entrada->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Nota_Entrada->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(dia(DataInicialEd));
    Q_Nota_Entrada->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(dia(DataFinalEd));
    Q_Nota_Entrada->Open();
}

void TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp()
{
    Q_EmpresaAfterScroll();
    abreNotas(empresaCombo());
}

// Shows the base path of the company in the combo, not that of the query's current row. It reads
// rows by index and leaves the cursor alone, because moving it here would fire AfterScroll and
// call this method again. For "<Todas>" the path is null and the label is empty.
void TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll()
{
    const qint64 escolhida = qint64(empresaCombo());
    QString caminho;
    if (Q_Empresa->Active())
        for (int r = 0; r < Q_Empresa->rowCount(); ++r)
            if (qint64(Q_Empresa->rowValue(r, Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Index()).toDouble()) == escolhida)
                caminho = Q_Empresa->rowValue(r, Q_Empresa->FieldByName(QStringLiteral("CAMINHO_BASE"))->Index()).toString();
    lbCaminho->SetCaption(caminho);
}

void TF_Nota_Entrada_ExportarXml::DataInicialEdPropertiesEditValueChanged() { AtualizaDados(); }

void TF_Nota_Entrada_ExportarXml::DataFinalEdPropertiesEditValueChanged() { AtualizaDados(); }

void TF_Nota_Entrada_ExportarXml::MarcaTodasNotas(int valor)
{
    MarcaLinhas(Q_Nota_Entrada, QStringLiteral("CHECK"), [valor](const QVariant &) { return QVariant(valor); });
}

void TF_Nota_Entrada_ExportarXml::InverteSelecaoNotas()
{
    // The function receives the row's present mark and returns the new one: 1 becomes 0, while 0
    // or null becomes 1.
    MarcaLinhas(Q_Nota_Entrada, QStringLiteral("CHECK"), [](const QVariant &atual) { return QVariant(atual.toInt() != 1 ? 1 : 0); });
}

// Counts by row index, so the grid's current row doesn't move. A closed query counts as no
// selection.
int TF_Nota_Entrada_ExportarXml::QuantidadeNotasSelecionadas() const
{
    TQuery *q = Q_Nota_Entrada;
    if (!q->Active())
        return 0;
    const int indice = q->FieldByName(QStringLiteral("CHECK"))->Index();
    int n = 0;
    for (int r = 0; r < q->rowCount(); ++r)
        n += q->rowValue(r, indice).toInt() == 1 ? 1 : 0;
    return n;
}

// Only the letters of the legend take a colour, even if coresSituacao has an entry for another
// one, so the grid shows no colour that the legend doesn't explain.
QColor TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell(TDataSet *ds, int registro) const
{
    const QString situacao = ds->rowValue(registro, ds->FieldByName(QStringLiteral("SITUACAO"))->Index()).toString();
    for (const auto &[texto, letra] : kLegenda)
        if (situacao == QLatin1String(letra))
            return coresSituacao.value(situacao, clr::clBlack);
    return clr::clBlack;
}

// Refuses an empty selection first, then a company without a base path, and asks for confirmation
// before touching the disk. An error on one note throws and ends the run there.
void TF_Nota_Entrada_ExportarXml::B_GravaClick(QObject *)
{
    if (QuantidadeNotasSelecionadas() == 0) {
        MessageBox(QStringLiteral("Não há notas fiscais selecionadas."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QString base, cgc;
    const qint64 escolhida = qint64(empresaCombo());
    for (int r = 0; r < Q_Empresa->rowCount(); ++r)
        if (qint64(Q_Empresa->rowValue(r, Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Index()).toDouble()) == escolhida) {
            base = Q_Empresa->rowValue(r, Q_Empresa->FieldByName(QStringLiteral("CAMINHO_BASE"))->Index()).toString().trimmed();
            cgc = Q_Empresa->rowValue(r, Q_Empresa->FieldByName(QStringLiteral("CGC"))->Index()).toString().trimmed();
        }
    // One base path and one CNPJ serve the whole run, so "<Todas>" can't be exported: its row has
    // neither.
    if (escolhida == 0 || base.isEmpty()) {
        MessageBox(QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        TWaitCursor espera;
        TQuery *q = Q_Nota_Entrada;
        Congelado congelado(q);
        for (q->First(); !q->Eof(); q->Next()) {
            if (q->FieldByName(QStringLiteral("CHECK"))->AsInteger() == 1) {
                QString erro;
                const QString arquivo = CaminhoArquivoXmlNota(base, cgc, q->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date(),
                                                              q->FieldByName(QStringLiteral("CHAVE"))->AsString().trimmed(), &erro);
                // Rows already handled have lost their tick, while this one and those after it
                // keep theirs. With notes 1, 2 and 3 ticked and a 43-digit key on note 2, the file
                // of note 1 is written, the run stops, and notes 2 and 3 are still ticked for the
                // next try.
                if (arquivo.isEmpty())
                    throw Exception(erro);
                const QString pasta = QFileInfo(arquivo).absolutePath();
                // mkpath creates the missing levels, company and month alike, and also succeeds
                // when the folder is already there.
                if (!QDir().mkpath(pasta))
                    throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(pasta)));
                // A file already there is the one exported before: it stays as it is.
                if (!QFileInfo::exists(arquivo)) {
                    // QSaveFile writes to a temporary file and gives it the final name only on
                    // commit. A failed write therefore leaves no partial file, which the existence
                    // test above would take for a finished export on the next run.
                    QSaveFile f(arquivo);
                    const QByteArray conteudo = q->FieldByName(QStringLiteral("DOWNLOAD"))->AsString().toUtf8();
                    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
                        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
                }
                // The window keeps painting over a long export.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            // Runs for unticked rows too, which simply end up at 0. It must stay after the file is
            // written, since the cleared tick is what records that the note is done.
            q->Edit();
            q->FieldByName(QStringLiteral("CHECK"))->SetAsInteger(0);
            q->Post();
        }
    }
    // Reached only when no note threw; notes whose file was already there count as exported.
    MessageBox(QStringLiteral("Arquivos exportados com sucesso no caminho \"") + base + QStringLiteral("\"!"), QStringLiteral("Informação"),
               MB_OK | MB_ICONINFORMATION);
}

// Opens the export window on today's date and the workspace's company. Dates, company, colours and
// the AfterOpen handler must be in place before AtualizaDados, which opens the list with them.
// Setting the text from code doesn't emit editingFinished, so no query runs early.
void TF_Nota_Entrada_Novo::b_Exporta_XmlClick(QObject *)
{
    std::unique_ptr<TF_Nota_Entrada_ExportarXml> f(CreateForm<TF_Nota_Entrada_ExportarXml>(this));
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    f->DataInicialEd->setText(hoje);
    f->DataFinalEd->setText(hoje);
    f->empresaWorkspace = EmpresaSelecionada();
    f->coresSituacao = coresSituacao;
    f->AplicaLegenda();
    // Its list shows the numbers as the workspace's list does, on every reopening.
    f->Q_Nota_Entrada->AfterOpen = [this](TDataSet *ds) { AplicaFormatosNotas(ds); };
    f->AtualizaDados();
    f->ShowModal();
}
