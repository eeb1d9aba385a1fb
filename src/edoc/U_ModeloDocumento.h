#pragma once
// The document-model engine both print screens use: the model's data queries built as named
// components of the screen, the merge of the master rows into an office document by its
// "<<FIELD>>" markers, office printing and preview through LibreOffice, report models from the
// stored template format, the bounded wait for the print queue and the clean-up. Each screen owns
// one engine; where the CT-e documents dialog and the general form differ, TTelaModelo says which.
#include "office/OfficeSuite.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCustomReport;
class TDataSet;
class TForm;

// The models the database user may use: the model's folder (that column) belongs to a document
// group of which the user is a member.
QString CondicaoAcessoModelo(const QString &colunaPasta);

enum class TTelaModelo {
    Documentos,  // the CT-e documents dialog: "RBspd_" queries, details follow their master
    Geral        // the general form: "RBqry_" queries typed from the model's parameters
};

class TModeloDocumento {
public:
    TModeloDocumento(TForm *tela, TTelaModelo tipo);
    ~TModeloDocumento();
    TModeloDocumento(const TModeloDocumento &) = delete;
    TModeloDocumento &operator=(const TModeloDocumento &) = delete;

    QString DiretorioTemp;  // where office files are written
    QString Software;       // "OPENOFFICE" or "NENHUM"
    std::unique_ptr<office::Suite> OpenOffice;  // the suite of the run, empty when not started
    QList<int> DocOpenOffice;                   // the documents of the current merge
    TCustomReport *CurrentReport = nullptr;
    int cont = 0;  // CT-e dialog: documents started in the run
    // General form: the screen's values into the queries, before a merge or a report.
    std::function<void(double modelo)> AtribuiParametros;
    // How long a print waits for the printer's queue to empty before it warns and goes on.
    int LimiteFilaImpressaoMs = 60000;

    QString PrefixoConsulta() const;
    TTelaModelo Tela() const { return m_tipo; }

    static QString DetectaSoftware();
    void IniciaOpenOffice();
    void CriaConsultasModelo(const QString &modo, double modelo);
    void DestroiConsultasModelo(double modelo);
    void AtualizaDetalhes(TDataSet *mestre);
    // Writes the model's file under that name and merges each master row into a new copy; hidden
    // documents for printing.
    void MesclaOpenOffice(bool imprime, double modelo, const QString &nomeArquivo);
    void VisualizaOffice(bool imprime, double modelo, const QString &nomeArquivo);
    void ImprimeOffice(bool imprime, double modelo, const QString &nomeArquivo, const QString &impressora, int copias);
    void NovoReportModelo();
    void VisualizaReportModelo(double modelo);
    void ImprimeReportModelo(double modelo);
    int AguardaFilaImpressao(const QString &impressora);
    void FechaAplicativos();

    // The PDF files the last office preview showed, one per document.
    QStringList ArquivosVisualizados;

private:
    TDataSet *componente(const QString &nome) const;
    void esperaFila(const QString &impressora);
    void carregaTemplate(double modelo);
    TForm *m_tela;
    TTelaModelo m_tipo;
    QList<int> m_abertos;                  // every document the suite holds for this screen
    QHash<QString, TDataSet *> m_pipelines;  // report pipelines by name
    int m_visualizacoes = 0;
};
