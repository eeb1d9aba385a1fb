#pragma once
// Database utility routines every screen uses: single values, current user, company and time,
// sequences, the NOVRA.CLAUSULA_IN hand-over, the audit log, check-box preferences and the
// rewriting of a query's SQL text.
#include "db/Query.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;

// Set by the browse-list bases; the third condition of the audit log.
extern bool TelaComAuditoria;

// A query on "Data_Base" (or the named database) with the given SQL, for one use.
std::unique_ptr<TQuery> NovaConsulta(const QStringList &linhas, const QString &database = QStringLiteral("Data_Base"));
std::unique_ptr<TQuery> NovaConsulta(const QString &sql);
// A named query of a form, owned by it, on the module's database.
TQuery *NovaQuery(QObject *owner, const QString &nome, const QString &sql);
// The text form a value takes when it is bound or stored as text (numbers without a trailing ",0").
QString TextoDoValor(const QVariant &valor);

// A plain name: letters, digits and "_", with at most one schema dot. Table, column, key and
// sequence names of the lookups must be one; anything else is refused before it reaches SQL.
bool IdentificadorSQL(const QString &nome);

// Lookups
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &chave, const QString &condicao, const QVariant &valor);
std::unique_ptr<TParams> BuscaRegistro(const QString &tabela, const QString &colunas, const QString &chave, const QString &condicao,
                                       const QVariant &valor);
QVariant ValorConfiguracao(const QString &coluna);
QVariant EmpresaAtual();
QDateTime DataHoraServidor();
QString UsuarioBanco();
int CodigoUsuarioBanco();
QString NomeInstalacao();
QString RazaoSocialEmpresa(double empresa);
QString RamoAtividadeEmpresa(double empresa);
std::unique_ptr<QImage> LogotipoEmpresa();
int EntidadeAtiva(double idEntidade);
QVariant BuscaOperacaoSTDief(const QString &tiposNatureza, double codigoNatureza, double valorImposto);
bool CNPJValido(const QString &cnpj);
QString MensagemErroPKG(const QString &mensagem);
bool RecursoAPIConfigurado(const QString &api, const QString &recurso);
double ProximoSequencial(const QString &sequence);
bool CategoriaPedidoAtiva(double idCategoria);
void VerificaPermissaoCTe();
bool TemPermissao(const QString &acao, const QString &form);

// Hand-over, audit and preferences
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant &valor);
// Many values under one key: one prepared statement, in one transaction unless one is open.
void InsereClausulaIn(int chave, const QVariantList &valores);
void GravaLogAuditoria(const QString &log, const QString &acao, const QString &form);
// One audit row of the database user at the server's time, on the module's connection and so inside
// the caller's transaction when one is open; every value bound. False when the insert failed.
bool InsereLogNovra(const QString &form, const QString &acao, const QString &observacao);
void SalvaPreferenciaUsuario(const QString &form, QWidget *grupo);
void CarregaPreferenciaUsuario(const QString &form, QWidget *grupo);

// SQL and dataset helpers
TQuery *AbreConsulta(TQuery *&query, const QString &sql);
void SubstituiTextoSQL(TQuery *query, const QString &antigo, const QString &novo);
void AtivaBlocosSQL(TQuery *query, const QStringList &blocos, bool ativa);
QString AtivaBlocosTexto(const QString &texto, const QStringList &blocos, bool ativa);
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo);
// Reopens the dataset and goes back to the record it was on (the key field is not used).
void ReabreMantendoPosicao(TDataSet *dataSet, const QString &campoChave);
// Whether the record being edited or inserted holds changes.
bool DataSetModificado(TDataSet *query);

// The user's temporary folder, with a trailing separator.
QString DiretorioTemporario();
