-- The part of the ERP's Oracle schema that the temperature check plug-in reads and
-- writes, with the tables behind the server objects the embedded engine provides.
-- Every statement ends with a semicolon at the end of its line, and no comment or
-- literal holds one, so a script runner may split the text on that alone.

-- Session hand-off: the host writes its session parameters here before it hands its
-- connection over, and the plug-in reads and deletes them. Each session sees only its
-- own rows, so two programs starting at once never take each other's. The same name may
-- appear twice, so there is no key.
CREATE GLOBAL TEMPORARY TABLE talix.talix_session (
  name     VARCHAR2(100) NOT NULL,
  c_value  VARCHAR2(2000),
  n_value  NUMBER
) ON COMMIT PRESERVE ROWS;

-- Companies of the group.
CREATE TABLE TALIX_FIS.EMPRESA (
  CODIGO_EMPRESA  NUMBER(4)     NOT NULL,
  RAZAO_SOCIAL    VARCHAR2(60)  NOT NULL,
  CNPJ            VARCHAR2(18),
  CIDADE          VARCHAR2(60),
  UF              CHAR(2),
  LOGOTIPO        BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Sales parameters of a company: the three temperature ranges a vehicle is judged by
-- (each may be stored low..high or high..low) and the days between two checks.
CREATE TABLE TALIX_VEN.PARAMETROS (
  CODIGO_EMPRESA                NUMBER(4)  NOT NULL,
  TEMPERATURA_RESFRIADO_INI     NUMBER,
  TEMPERATURA_RESFRIADO_FIM     NUMBER,
  TEMPERATURA_CONGELADO_MI_INI  NUMBER,
  TEMPERATURA_CONGELADO_MI_FIM  NUMBER,
  TEMPERATURA_CONGELADO_ME_INI  NUMBER,
  TEMPERATURA_CONGELADO_ME_FIM  NUMBER,
  QUANTIDADE_DIAS_INSPECAO      NUMBER(4),
  VALIDA_CND_TRANSPORTADORA     CHAR(1)    DEFAULT 'N' NOT NULL,
  CONSTRAINT PK_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA),
  CONSTRAINT FK_PARAMETROS_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
    REFERENCES TALIX_FIS.EMPRESA (CODIGO_EMPRESA),
  CONSTRAINT CK_PARAMETROS_VALIDA_CND CHECK (VALIDA_CND_TRANSPORTADORA IN ('S', 'N'))
);

-- Owners of fleet vehicles: the company itself, carriers and self-employed drivers.
CREATE TABLE TALIX_FRO.PROPRIETARIO (
  CODIGO_PROPRIETARIO  NUMBER(6)     NOT NULL,
  NOME                 VARCHAR2(60)  NOT NULL,
  CNPJ_CPF             VARCHAR2(18)  NOT NULL,
  CONSTRAINT PK_PROPRIETARIO PRIMARY KEY (CODIGO_PROPRIETARIO),
  CONSTRAINT UK_PROPRIETARIO_CNPJ_CPF UNIQUE (CNPJ_CPF)
);

-- Fleet vehicles and equipment. A vehicle is in service while DATA_BAIXA is empty,
-- SITUACAO_BLOQUEIO is 'D' (unblocked) or 'B' (blocked), ATIVO_INATIVO 'A' or 'I'.
-- DESCRICAO, MARCA and MODELO make up the vehicle's descriptive text.
CREATE TABLE TALIX_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO   NUMBER(6)     NOT NULL,
  NUMERO_PLACA         VARCHAR2(9)   NOT NULL,
  DESCRICAO            VARCHAR2(60),
  MARCA                VARCHAR2(30),
  MODELO               VARCHAR2(30),
  ANO_FABRICACAO       NUMBER(4),
  DATA_BAIXA           DATE,
  SITUACAO_BLOQUEIO    CHAR(1)       DEFAULT 'D' NOT NULL,
  ATIVO_INATIVO        CHAR(1)       DEFAULT 'A' NOT NULL,
  CODIGO_PROPRIETARIO  NUMBER(6),
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO),
  CONSTRAINT FK_EQUIPAMENTO_PROPRIETARIO FOREIGN KEY (CODIGO_PROPRIETARIO)
    REFERENCES TALIX_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO),
  CONSTRAINT CK_EQUIPAMENTO_BLOQUEIO CHECK (SITUACAO_BLOQUEIO IN ('B', 'D')),
  CONSTRAINT CK_EQUIPAMENTO_ATIVO CHECK (ATIVO_INATIVO IN ('A', 'I'))
);

-- Plates are looked up as the user types them.
CREATE INDEX TALIX_FRO.IX_EQUIPAMENTO_PLACA ON TALIX_FRO.EQUIPAMENTO (NUMERO_PLACA);

-- Carriers. CGC is the carrier's company tax number (CNPJ).
CREATE TABLE TALIX_VEN.TRANSPORTADORA (
  SEQUENCIAL_TRANSPORTADORA  NUMBER(6)     NOT NULL,
  RAZAO_SOCIAL               VARCHAR2(60)  NOT NULL,
  CGC                        VARCHAR2(18),
  CONSTRAINT PK_TRANSPORTADORA PRIMARY KEY (SEQUENCIAL_TRANSPORTADORA)
);

-- Employees. An employee is active until DATA_DEMISSAO is set.
CREATE TABLE TALIX_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO  NUMBER(6)      NOT NULL,
  NOME                VARCHAR2(100)  NOT NULL,
  CPF                 VARCHAR2(14),
  DATA_ADMISSAO       DATE           NOT NULL,
  DATA_DEMISSAO       DATE,
  CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_FUNCIONARIO)
);

CREATE VIEW TALIX_RH.V_FUNCIONARIO_ATIVO AS
  SELECT F.CODIGO_FUNCIONARIO,
         F.NOME,
         F.CPF,
         F.DATA_ADMISSAO
    FROM TALIX_RH.FUNCIONARIO F
   WHERE F.DATA_DEMISSAO IS NULL;

-- Sales parameters of a vehicle: its usual driver.
CREATE TABLE TALIX_VEN.PARAMETRO_EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(6)  NOT NULL,
  CODIGO_MOTORISTA    NUMBER(6),
  CONSTRAINT PK_PARAMETRO_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO),
  CONSTRAINT FK_PARAM_EQUIP_EQUIPAMENTO FOREIGN KEY (CODIGO_EQUIPAMENTO)
    REFERENCES TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO),
  CONSTRAINT FK_PARAM_EQUIP_MOTORISTA FOREIGN KEY (CODIGO_MOTORISTA)
    REFERENCES TALIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO)
);

-- Inconsistencies of a failed on-line accounting, filled and emptied by the
-- accounting package, a scratch table without a key.
CREATE TABLE TALIX_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(4),
  DATA            DATE,
  CHAVE           NUMBER(12),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(30),
  DESCRICAO_ERRO  VARCHAR2(4000)
);

-- Inconsistencies the on-line accounting will meet: while a row stands here, every
-- write of a temperature check fails with a CTB_ONLINE error, and the accounting
-- package copies these rows into INCONSISTENCIA_CONTABILIZACAO. Tests and the demo
-- stage an accounting failure by inserting a row.
CREATE TABLE TALIX_FIS.INCONSISTENCIA_PENDENTE (
  CODIGO_EMPRESA  NUMBER(4),
  DATA            DATE,
  CHAVE           NUMBER(12),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(30),
  DESCRICAO_ERRO  VARCHAR2(4000)
);

-- Vehicle temperature checks. The screen saves a check as soon as its vehicle
-- temperature has been judged, before the user need have filled the rest, so only
-- the values the screen sets when it starts a check are required.
CREATE TABLE TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (
  ID_EQUIPAMENTO_CTL_TEMPERATURA  NUMBER(10)      NOT NULL,
  CODIGO_EMPRESA                  NUMBER(4)       NOT NULL,
  CODIGO_EQUIPAMENTO              NUMBER(6),
  TIPO_EQUIPAMENTO                NUMBER(1)       NOT NULL,
  DATA_CONFERENCIA                DATE,
  SEQUENCIAL_TRANSPORTADORA       NUMBER(6),
  CODIGO_MOTORISTA                NUMBER(6),
  NOME_MOTORISTA                  VARCHAR2(200),
  ODOMETRO_HORIMETRO              NUMBER,
  MARCA_EQUIPAMENTO_FRIO          VARCHAR2(100),
  DATA_HORA_FINALIZACAO           DATE            NOT NULL,
  TEMPERATURA_VEICULO             NUMBER,
  TEMPERATURA_TERMOMETRO          NUMBER,
  OBSERVACAO                      VARCHAR2(1000),
  DESVIO                          NUMBER,
  CONSTRAINT PK_EQUIPAMENTO_CTL_TEMPERATURA PRIMARY KEY (ID_EQUIPAMENTO_CTL_TEMPERATURA),
  CONSTRAINT FK_EQP_CTL_TEMP_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
    REFERENCES TALIX_FIS.EMPRESA (CODIGO_EMPRESA),
  CONSTRAINT FK_EQP_CTL_TEMP_EQUIPAMENTO FOREIGN KEY (CODIGO_EQUIPAMENTO)
    REFERENCES TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO),
  CONSTRAINT FK_EQP_CTL_TEMP_TRANSPORTADORA FOREIGN KEY (SEQUENCIAL_TRANSPORTADORA)
    REFERENCES TALIX_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA),
  CONSTRAINT FK_EQP_CTL_TEMP_MOTORISTA FOREIGN KEY (CODIGO_MOTORISTA)
    REFERENCES TALIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO)
);

CREATE SEQUENCE TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA START WITH 1 INCREMENT BY 1 NOCACHE;

-- The latest check of each vehicle is found by its highest number per vehicle; the drift
-- mark counts each check's later checks of the same vehicle by company and deviation, which
-- this index answers alone, without reading the checks.
CREATE INDEX TALIX_FRO.IX_EQP_CTL_TEMP_DESVIO
  ON TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (CODIGO_EQUIPAMENTO, ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, DESVIO);

-- The list shows one company's checks, newest first. Which of them is its vehicle's latest is
-- judged from this index before a check is read, and the drift mark's reading of the
-- company's deviations at every search comes from it alone.
CREATE INDEX TALIX_FRO.IX_EQP_CTL_TEMP_EMPRESA_DESVIO
  ON TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (CODIGO_EMPRESA, ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EQUIPAMENTO, DESVIO);

-- What a database user may do on the temperature check screen: a flag of 1 denies
-- inserting, changing or deleting there, 0, any other value or no row permits.
CREATE TABLE TALIX.PERMISSAO_USUARIO (
  USUARIO    VARCHAR2(30)  NOT NULL,
  NO_INSERT  NUMBER(1),
  NO_UPDATE  NUMBER(1),
  NO_DELETE  NUMBER(1),
  CONSTRAINT PK_PERMISSAO_USUARIO PRIMARY KEY (USUARIO)
);

-- The companies a database user may work with.
CREATE TABLE TALIX.EMPRESA_USUARIO (
  USUARIO         VARCHAR2(30)  NOT NULL,
  CODIGO_EMPRESA  NUMBER(4)     NOT NULL,
  CONSTRAINT PK_EMPRESA_USUARIO PRIMARY KEY (USUARIO, CODIGO_EMPRESA),
  CONSTRAINT FK_EMPRESA_USUARIO_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
    REFERENCES TALIX_FIS.EMPRESA (CODIGO_EMPRESA)
);
