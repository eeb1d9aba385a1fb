// The document-model engine: the data components of a model, the marker merge through
// LibreOffice, office print and preview, report models and the print-queue wait.
#include "edoc/U_ModeloDocumento.h"
#include "sys/TempFiles.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "print/PrintQueue.h"
#include "print/Report.h"
#include "print/ReportTemplate.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

QString textoSemSoftware()
{
    return QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!") + QLatin1Char('\r') +
           QStringLiteral("Verifique a instalação do Microsoft Office ou OpenOffice");
}

// The data queries of a model, masters first, with their master's name.
std::unique_ptr<TQuery> consultasModelo(double modelo)
{
    // NVL gives rows without a master the sort key 0, so they come first, and details follow by
    // their master's id. With masters 10 and 12 and a detail 11 of master 10, the order is 10, 12,
    // 11. CriaConsultasModelo depends on it: a master's data source must exist before its detail
    // looks it up. A null PESQUISA counts as 0.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #7730*/ Q.ID_MODELO_DOCUMENTO_QUERY, Q.NOME, Q.COMANDO_SQL, M.NOME NOME_MASTER\n"
        "  FROM NOVRA.MODELO_DOCUMENTO_QUERY Q\n"
        "  LEFT JOIN NOVRA.MODELO_DOCUMENTO_QUERY M ON M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER\n"
        " WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND NVL(Q.PESQUISA, 0) = 0\n"
        " ORDER BY NVL(M.ID_MODELO_DOCUMENTO_QUERY, 0), Q.ID_MODELO_DOCUMENTO_QUERY"));
    q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    q->Open();
    return q;
}

// A file name of the database stays inside the temporary folder.
QString somenteNome(const QString &nome)
{
    // Backslashes become slashes first because QFileInfo splits on them only under Windows.
    // "C:\modelos\carta.odt" gives "carta.odt"; a name that ends in a slash gives an empty string,
    // which MesclaOpenOffice rejects.
    QString n = nome;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(n).fileName();
}

// Waits while repaints and timers keep running; user input is held back so that a click cannot
// start another run in the middle of this one.
void pausa(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        // Sleeps for what is left, within 1 to 50 ms: at 480 of 500 ms it sleeps 20. The lower
        // bound matters because msleep takes an unsigned value, and a negative remainder would
        // turn into a huge one.
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, ms - t.elapsed())));
    }
}

}  // namespace

// Returns a condition to place in a WHERE clause. colunaPasta becomes part of the SQL text, so it
// must be a column name, qualified if the outer query needs it, and not a value. A row whose
// folder is null does not match.
QString CondicaoAcessoModelo(const QString &colunaPasta)
{
    return colunaPasta + QStringLiteral(
                             " IN (SELECT GP.ID_GRUPO_DOCUMENTO_PASTA FROM NOVRA.GRUPO_DOCUMENTO_PASTA GP\n"
                             "       JOIN NOVRA.GRUPO_DOCUMENTO_USUARIO GU ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO\n"
                             "      WHERE GU.USUARIO = TRIM(USER))");
}

TModeloDocumento::TModeloDocumento(TForm *tela, TTelaModelo tipo) : m_tela(tela), m_tipo(tipo)
{
    // The trailing slash is part of the value, as file names are appended to it directly.
    DiretorioTemp = sys::privateTempDir() + QLatin1Char('/');
}

// Documents are closed and the suite is ended before the preview PDFs are deleted. The queries,
// data sources and report were created with the form as owner, so they are not freed here.
TModeloDocumento::~TModeloDocumento()
{
    FechaAplicativos();
    for (const QString &f : std::as_const(ArquivosVisualizados))
        QFile::remove(f);
}

// Both prefixes are six characters long, and AtualizaDetalhes cuts exactly six to get back to the
// model's query name. A prefix of another length would break that lookup.
QString TModeloDocumento::PrefixoConsulta() const
{
    return m_tipo == TTelaModelo::Documentos ? QStringLiteral("RBspd_") : QStringLiteral("RBqry_");
}

// Only reports the result. The Software field has to be set from it by the caller, since
// VisualizaOffice and ImprimeOffice refuse any value other than "OPENOFFICE".
QString TModeloDocumento::DetectaSoftware() { return office::installed() ? QStringLiteral("OPENOFFICE") : QStringLiteral("NENHUM"); }

void TModeloDocumento::IniciaOpenOffice()
{
    FechaAplicativos();
    try {
        TWaitCursor espera;
        auto suite = std::make_unique<office::Suite>();
        suite->start();
        // The member is set only once start() has succeeded, so a non-null OpenOffice means a
        // started suite. MesclaOpenOffice and its callers test just that pointer.
        OpenOffice = std::move(suite);
    } catch (const std::exception &) {
        OpenOffice.reset();
        MessageBox(QStringLiteral("Não foi possível iniciar o OpenOffice.") + QLatin1Char('\n') + QStringLiteral("Verifique se este software está instalado!"),
                   kAdvertencia, MB_OK | MB_ICONWARNING);
    }
}

TDataSet *TModeloDocumento::componente(const QString &nome) const
{
    return m_tela->findChild<TDataSet *>(nome, Qt::FindDirectChildrenOnly);
}

// Builds one query and one data source per row, named after the row's NOME. Call
// DestroiConsultasModelo first, or components of the same name would stand side by side and a
// lookup could return the old one. Mode "R" also registers the queries as report pipelines; "D"
// does not.
void TModeloDocumento::CriaConsultasModelo(const QString &modo, double modelo)
{
    auto consultas = consultasModelo(modelo);
    std::unique_ptr<TQuery> parametros;
    // Loaded only for the general form, and the pointer stays null for the documents dialog; the
    // loop below uses it only in the general form's branch.
    if (m_tipo == TTelaModelo::Geral) {
        parametros = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ NOME, TIPO, VALOR_DEFAULT, PARAMETRO_INTERNO FROM NOVRA.MODELO_DOCUMENTO_PARAMETRO\n"
                                                 " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO ORDER BY ORDEM, ID_MODELO_DOCUMENTO_PARAMETRO"));
        parametros->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        parametros->Open();
    }
    for (consultas->First(); !consultas->Eof(); consultas->Next()) {
        const QString nome = consultas->FieldByName(QStringLiteral("NOME"))->AsString();
        const QString mestre = consultas->FieldByName(QStringLiteral("NOME_MASTER"))->AsString();
        auto *q = new TQuery(m_tela);
        q->SetName(PrefixoConsulta() + nome);
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(consultas->FieldByName(QStringLiteral("COMANDO_SQL"))->AsString());
        if (m_tipo == TTelaModelo::Documentos) {
            if (!mestre.isEmpty()) {
                // Linking to the master's data source lets the detail take its parameters from the
                // master's current row. If no such source is found, the query stays unlinked.
                if (auto *ds = m_tela->findChild<TDataSource *>(QStringLiteral("RBds_") + mestre, Qt::FindDirectChildrenOnly))
                    q->SetDataSource(ds);
            } else {
                q->AfterScroll = [this](TDataSet *d) { AtualizaDetalhes(d); };
            }
        } else {
            // The model's whole parameter list is tried on each query, and names that the query's
            // SQL does not contain are skipped.
            for (parametros->First(); !parametros->Eof(); parametros->Next()) {
                TParam *p = q->Params.FindParam(parametros->FieldByName(QStringLiteral("NOME"))->AsString());
                if (!p)
                    continue;
                const QString tipo = parametros->FieldByName(QStringLiteral("TIPO"))->AsString();
                if (tipo == QLatin1String("Caracter"))
                    p->DataType = TFieldType::String;
                else if (tipo == QStringLiteral("Numérico"))
                    p->DataType = TFieldType::Float;
                else if (tipo == QLatin1String("Data"))
                    p->DataType = TFieldType::DateTime;
                // An internal parameter gets its type but not the default value. For example, TIPO
                // "Data" with PARAMETRO_INTERNO 1 becomes a DateTime parameter with no value
                // assigned at this point.
                if (parametros->FieldByName(QStringLiteral("PARAMETRO_INTERNO"))->AsInteger() == 0)
                    p->SetValue(parametros->FieldByName(QStringLiteral("VALOR_DEFAULT"))->Value());
            }
        }
        auto *ds = new TDataSource(m_tela);
        ds->SetName(QStringLiteral("RBds_") + nome);
        ds->SetDataSet(q);
        // Each query is registered under two names, so a layout may use either: NOTA is found as
        // "RBpp_NOTA" and as "NOTA".
        if (modo == QLatin1String("R")) {
            m_pipelines.insert(QStringLiteral("RBpp_") + nome, q);
            m_pipelines.insert(nome, q);
        }
    }
}

// Rebuilds the component names from the model's rows and deletes whatever carries them. Names with
// no component are harmless, since deleting null does nothing, so it can also run before the first
// build.
void TModeloDocumento::DestroiConsultasModelo(double modelo)
{
    auto consultas = consultasModelo(modelo);
    for (consultas->First(); !consultas->Eof(); consultas->Next()) {
        const QString nome = consultas->FieldByName(QStringLiteral("NOME"))->AsString();
        const QString mestre = consultas->FieldByName(QStringLiteral("NOME_MASTER"))->AsString();
        // The hash holds plain pointers, so the entries must go before the queries they point to
        // are deleted.
        m_pipelines.remove(QStringLiteral("RBpp_") + nome);
        m_pipelines.remove(nome);
        QStringList nomes = {PrefixoConsulta() + nome, QStringLiteral("RBds_") + nome};
        if (!mestre.isEmpty())
            nomes << QStringLiteral("rbMasterDs_") + mestre;
        for (const QString &n : nomes)
            delete m_tela->findChild<QObject *>(n, Qt::FindDirectChildrenOnly);
    }
    // This drops the report whichever model is passed, so a new report must be created after this
    // call, as carregaTemplate does.
    if (CurrentReport) {
        // A report built on the queries goes with them.
        delete CurrentReport;
        CurrentReport = nullptr;
    }
}

// Runs on each scroll of a master query of the documents dialog and makes its details read again
// for the new row.
void TModeloDocumento::AtualizaDetalhes(TDataSet *mestre)
{
    // "RBspd_NOTA" becomes "NOTA".
    const QString nome = mestre->objectName().mid(6);
    try {
        // The search goes by the master's name and not by model, so DISTINCT folds equal detail
        // names from several models. Names that have no component on this screen are skipped
        // below.
        auto detalhes = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ DISTINCT Q.NOME FROM NOVRA.MODELO_DOCUMENTO_QUERY Q\n"
                                                    "  JOIN NOVRA.MODELO_DOCUMENTO_QUERY M ON M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER\n"
                                                    " WHERE M.NOME = :NOME AND NVL(Q.PESQUISA, 0) = 0"));
        detalhes->ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
        detalhes->Open();
        for (detalhes->First(); !detalhes->Eof(); detalhes->Next()) {
            TDataSet *d = componente(PrefixoConsulta() + detalhes->Fields(0)->AsString());
            if (!d)
                continue;
            try {
                if (!d->Active())
                    d->Open();
                d->Refresh();
            } catch (const std::exception &) {
                // A detail that cannot be read leaves the others to refresh.
            }
        }
    } catch (const std::exception &) {
        // The list of details is a refresh aid; the master's scroll goes on.
    }
}

// Leaves the merged documents in DocOpenOffice. Errors are shown here and not passed on, so
// callers must check OpenOffice and that list before going on.
void TModeloDocumento::MesclaOpenOffice(bool imprime, double modelo, const QString &nomeArquivo)
{
    DestroiConsultasModelo(modelo);
    CriaConsultasModelo(QStringLiteral("D"), modelo);
    // Values are assigned after the queries are rebuilt, since the rebuild discards the old ones.
    // The general form gets a fresh suite for each merge, which closes its earlier documents; the
    // documents dialog uses the suite already started.
    if (m_tipo == TTelaModelo::Geral) {
        if (AtribuiParametros)
            AtribuiParametros(modelo);
        IniciaOpenOffice();
    }
    DocOpenOffice.clear();
    if (!OpenOffice)
        return;
    TWaitCursor espera;
    try {
        auto linha = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ MODELO FROM NOVRA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
        linha->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        linha->Open();
        const QString arquivo = DiretorioTemp + somenteNome(nomeArquivo);
        // Both exceptions thrown in this block end in the catch below, so the user sees its
        // general message and not these texts.
        if (linha->IsEmpty() || somenteNome(nomeArquivo).isEmpty())
            throw Exception(QStringLiteral("Modelo não encontrado."));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(linha->Fields(0)->Value().toByteArray()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
        // QFile buffers its writes, so the file is closed before the suite loads it.
        f.close();

        auto mestres = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ NOME FROM NOVRA.MODELO_DOCUMENTO_QUERY\n"
                                                   " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND NVL(PESQUISA, 0) = 0 AND NVL(ID_QUERY_MASTER, 0) = 0\n"
                                                   " ORDER BY ID_MODELO_DOCUMENTO_QUERY"));
        mestres->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        mestres->Open();
        // Loads the same file again for each call, so every row gets its own copy. The number goes
        // into DocOpenOffice for this merge and into m_abertos for closing later, before any
        // marker is replaced, so a failed replacement still leaves the document on the closing
        // list.
        auto abre = [this, imprime, &arquivo]() {
            const int doc = OpenOffice->load(arquivo, imprime);
            DocOpenOffice << doc;
            m_abertos << doc;
            return doc;
        };
        // A general model without master queries is opened once, unmerged, so it can still be
        // printed as it stands.
        if (mestres->IsEmpty() && m_tipo == TTelaModelo::Geral)
            abre();
        for (mestres->First(); !mestres->Eof(); mestres->Next()) {
            TDataSet *q = componente(PrefixoConsulta() + mestres->Fields(0)->AsString());
            if (!q)
                continue;
            // Closing makes the Open below read the rows anew, even if the query was already open.
            if (m_tipo == TTelaModelo::Documentos)
                q->Close();
            if (!q->Active())
                q->Open();
            // One document per row: two masters with 3 and 0 rows give 3 documents.
            for (q->First(); !q->Eof(); q->Next()) {
                const int doc = abre();
                QList<QPair<QString, QString>> marcadores;
                // Markers are upper case whatever the field's own case: a field "Nome" holding
                // "Ana" turns "<<NOME>>" into "Ana".
                for (int i = 0; i < q->FieldCount(); ++i)
                    marcadores.append({QStringLiteral("<<") + q->Fields(i)->FieldName().toUpper() + QStringLiteral(">>"), q->Fields(i)->AsString()});
                OpenOffice->replaceAll(doc, marcadores);
            }
        }
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Não foi possível acessar o modelo do OpenOffice.") + QLatin1Char('\n') +
                       QStringLiteral("Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!"),
                   kAdvertencia, MB_OK | MB_ICONWARNING);
    }
}

void TModeloDocumento::VisualizaOffice(bool imprime, double modelo, const QString &nomeArquivo)
{
    if (Software != QLatin1String("OPENOFFICE")) {
        MessageBox(textoSemSoftware(), kAdvertencia, MB_OK | MB_ICONERROR);
        return;
    }
    MesclaOpenOffice(imprime, modelo, nomeArquivo);
    if (!OpenOffice || DocOpenOffice.isEmpty())
        return;
    // The merged documents, as LibreOffice lays them out, in the shared preview.
    prn::Document paginas;
    try {
        TWaitCursor espera;
        for (int doc : std::as_const(DocOpenOffice)) {
            // Process id, engine address and a running counter keep the names apart between
            // programs, between screens and between repeated previews.
            const QString pdf = DiretorioTemp + QStringLiteral("novra_modelo_%1_%2_%3.pdf")
                                                    .arg(QCoreApplication::applicationPid())
                                                    .arg(quintptr(this), 0, 16)
                                                    .arg(++m_visualizacoes);
            OpenOffice->exportPdf(doc, pdf);
            // Listed before it is read, so the destructor deletes the PDF even if reading it
            // fails.
            ArquivosVisualizados << pdf;
            prn::Document d = prn::documentFromPdf(pdf);
            if (paginas.title.isEmpty())
                paginas.title = somenteNome(nomeArquivo);
            // Pages of all documents join one preview: three documents of two pages show as six,
            // under the model's file name.
            for (prn::Page &p : d.pages)
                paginas.pages.push_back(std::move(p));
        }
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Não foi possível acessar o modelo do OpenOffice.") + QLatin1Char('\n') +
                       QStringLiteral("Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!"),
                   kAdvertencia, MB_OK | MB_ICONWARNING);
        return;
    }
    auto *p = CreateForm<TF_Preview>(m_tela);
    try {
        p->ExecuteDocument(paginas);
    } catch (...) {
        delete p;
        throw;
    }
    delete p;
}

void TModeloDocumento::ImprimeOffice(bool imprime, double modelo, const QString &nomeArquivo, const QString &impressora, int copias)
{
    if (Software != QLatin1String("OPENOFFICE")) {
        MessageBox(textoSemSoftware(), kAdvertencia, MB_OK | MB_ICONERROR);
        return;
    }
    MesclaOpenOffice(imprime, modelo, nomeArquivo);
    if (!OpenOffice || DocOpenOffice.isEmpty())
        return;
    const QString nome = impressora.isEmpty() ? prn::defaultPrinterName() : impressora;
    for (int doc : std::as_const(DocOpenOffice)) {
        try {
            // A copy count of 0 or less prints one copy.
            OpenOffice->print(doc, nome, std::max(1, copias));
            // The next document is sent only after the queue has emptied or the limit has passed.
            // If printing throws, this wait is skipped too.
            esperaFila(nome);
        } catch (const std::exception &) {
            // One document that does not print leaves the next one to print.
        }
    }
}

// Does not wait itself: it returns the number of queued jobs, and esperaFila does the waiting. A
// queue that cannot be read counts as empty, which ends the wait.
int TModeloDocumento::AguardaFilaImpressao(const QString &impressora)
{
    try {
        return prn::queuedJobs(impressora);
    } catch (...) {
        return 0;
    }
}

// The queue is read every 500 ms until it is empty, at most for the limit; then the user is told
// and the run goes on (a stuck queue would otherwise hold the screen for good).
void TModeloDocumento::esperaFila(const QString &impressora)
{
    // Gives the job time to reach the queue; read at once, the queue could still look empty and
    // end the wait too early.
    pausa(500);
    QElapsedTimer t;
    t.start();
    while (AguardaFilaImpressao(impressora) > 0) {
        // The clock starts after the first pause, so with the limit of 60000 the warning comes
        // after about 60.5 seconds and names 60.
        if (t.elapsed() >= LimiteFilaImpressaoMs) {
            MessageBox(QStringLiteral("A fila da impressora %1 não esvaziou em %2 segundos. A impressão continua; verifique a impressora.")
                           .arg(impressora)
                           .arg(LimiteFilaImpressaoMs / 1000),
                       kAdvertencia, MB_OK | MB_ICONWARNING);
            return;
        }
        pausa(500);
    }
}

// Goes through m_abertos and not DocOpenOffice, because that one holds only the last merge. Each
// failure is swallowed so that one document cannot keep the others open or stop quit(), and so
// that nothing escapes when the destructor calls this.
void TModeloDocumento::FechaAplicativos()
{
    if (OpenOffice) {
        for (int doc : std::as_const(m_abertos)) {
            try {
                OpenOffice->dispose(doc);
            } catch (...) {
            }
        }
        try {
            OpenOffice->quit();
        } catch (...) {
        }
    }
    // The numbers belong to the suite that is ending, so both lists are emptied along with it.
    m_abertos.clear();
    DocOpenOffice.clear();
    OpenOffice.reset();
}

void TModeloDocumento::NovoReportModelo()
{
    delete CurrentReport;
    CurrentReport = new TCustomReport(m_tela);
    CurrentReport->AllowPrintToFile = true;
}

// The order matters: removing the queries also deletes the report, so the new one comes next; mode
// "R" then fills m_pipelines, which loadTemplate needs. A missing model throws to the caller,
// unlike in the office merge, where the error becomes a message.
void TModeloDocumento::carregaTemplate(double modelo)
{
    DestroiConsultasModelo(modelo);
    NovoReportModelo();
    CriaConsultasModelo(QStringLiteral("R"), modelo);
    if (m_tipo == TTelaModelo::Geral && AtribuiParametros)
        AtribuiParametros(modelo);
    auto linha = NovaConsulta(QStringLiteral("SELECT /*PRG #7730*/ DESCRICAO, MODELO FROM NOVRA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
    linha->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    linha->Open();
    if (linha->IsEmpty())
        throw Exception(QStringLiteral("Modelo %1 não encontrado.").arg(modelo));
    CurrentReport->ReportTitle = linha->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    rpt::loadTemplate(CurrentReport, linha->FieldByName(QStringLiteral("MODELO"))->Value().toByteArray(), m_pipelines);
}

void TModeloDocumento::VisualizaReportModelo(double modelo)
{
    carregaTemplate(modelo);
    CurrentReport->DeviceType = QStringLiteral("Screen");
    // The preview form is deleted on both paths, while the report stays in CurrentReport until the
    // next load or clean-up.
    auto *p = CreateForm<TF_Preview>(m_tela);
    try {
        p->Execute(CurrentReport);
    } catch (...) {
        delete p;
        throw;
    }
    delete p;
}

void TModeloDocumento::ImprimeReportModelo(double modelo)
{
    carregaTemplate(modelo);
    CurrentReport->AllowPrintToFile = true;
    CurrentReport->DeviceType = QStringLiteral("Printer");
    CurrentReport->Print();
}
