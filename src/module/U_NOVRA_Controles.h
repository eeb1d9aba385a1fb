#pragma once
// Control, grid, text and file routines: locking a screen's edits, toolbars, focusing a control
// on a hidden tab, spreadsheet export of a grid, PDF merge, shell open and print, folders and
// small text, number and cipher helpers.
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
class TDBEdit;
class TDBGrid;
class TcxGrid;
class TToolBar;
class TcxGridDBTableView;

// Controls and screens
void HabilitaControles(QWidget *container, bool habilita);
void HabilitaControlesTag(QWidget *container, bool habilita, int tag);
void HabilitaEdicao(QWidget *container, int modo);
void AjustaCampoEdicao(QWidget *control, int editavel);
void HabilitaCampo(QWidget *control, bool editavel);
// The deferral field is editable only for a tax situation that defers (flag -1: look it up).
void HabilitaCampoDiferimento(const QString &codigoSituacao, TDBEdit *edit, int diferimento);
void OrganizaBarraFerramentas(TToolBar *toolbar);
void FocaControle(QWidget *control);
// The classic grid, or the grid suite's table view (every row it shows, its groups expanded).
void ExportaGridExcel(TDBGrid *grid);
void ExportaGridExcel(TcxGridDBTableView *view);
void ExportaGridExcel(TcxGrid *grid);  // the rows its active view shows
QString SelecionaArquivoExportacao();
// Writes the grid's rows as shown to a spreadsheet file (both extensions give the .xlsx format).
void GravaPlanilhaGrid(TDBGrid *grid, const QString &arquivo);
void GravaPlanilhaGrid(TcxGridDBTableView *view, const QString &arquivo);

// Files, shell and components
QString MesclaPDFs(const QStringList &arquivos, const QString &saida);
bool AbreArquivo(const QString &arquivo);
bool ImprimeArquivo(const QString &arquivo);
// Hands a web address to the desktop with the verb "open".
void AbreEndereco(const QString &endereco);
// What hands a file to the desktop, with the verb "open" or "print"; tests put their own in
// place (an empty one restores the desktop's). Returns the one it replaces.
using TExecutorArquivo = std::function<bool(const QString &verbo, const QString &arquivo)>;
TExecutorArquivo DefineExecutorArquivo(TExecutorArquivo executor);
bool DLLDisponivel(const QString &biblioteca);
QString DiretorioSistema();
QString PastaDadosComuns();

// Text and numbers
QString NomeMes(int mes);
QString JuntaLinhas(const QString &texto);
QStringList SeparaTexto(const QString &texto, const QString &delimitadores);
QString LimpaLeituraCMC7(const QString &texto);
QString NomeArquivoValido(const QString &texto);
QString NomeEstacao();
QString FormataCNPJ(QString &texto);
QString FormataCPF(QString &texto);
qint64 ArredondaInteiro(double valor);
QVariant IIf(const QVariant &condicao, const QVariant &verdadeiro, const QVariant &falso);
// The key suffix is a setting of the installation ("seguranca/chave_texto").
QString CriptografaTexto(const QString &modo, const QString &texto, const QString &chave);
